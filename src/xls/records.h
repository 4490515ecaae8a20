// The encoding toolbox: little-endian integers, the format's string forms
// and records. Everything that lands in a stream goes through these; nothing
// casts structs to bytes.
//
//   record := id:u16le size:u16le body[size]        size <= 8224
//   a longer body continues in CONTINUE (0x003C) records of the same form.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "xls/byte_buffer.h"

namespace gm::xls {

inline constexpr size_t kMaxRecordBody = 8224;
inline constexpr uint16_t kContinue = 0x003C;

inline void putU8(ByteBuffer& b, uint8_t v) { *b.extend(1) = v; }
inline void putU16(ByteBuffer& b, uint16_t v) {
  uint8_t* p = b.extend(2);
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void putU32(ByteBuffer& b, uint32_t v) {
  uint8_t* p = b.extend(4);
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
void putDouble(ByteBuffer& b, double v);  // IEEE 754 binary64, little-endian
void putBytes(ByteBuffer& b, std::initializer_list<uint8_t> bytes);

// Unicode strings. `text` is UTF-8; the characters are stored in one byte
// each when all are U+0000..U+00FF (flags bit 0 = 0), else as UTF-16LE
// (flags bit 0 = 1).
//   XLUnicodeString      := cch:u16 flags:u8 chars      (FORMAT, WRITEACCESS)
//   ShortXLUnicodeString := cch:u8  flags:u8 chars      (BOUNDSHEET8, FONT)
//   XLUnicodeStringNoCch := flags:u8 chars              (NAME; caller writes cch)
void putXLUnicodeString(ByteBuffer& b, std::string_view text);
void putShortXLUnicodeString(ByteBuffer& b, std::string_view text);
void putXLUnicodeStringNoCch(ByteBuffer& b, std::string_view text);
// The characters only, in the width `flags bit 0` says.
void putChars(ByteBuffer& b, const uint16_t* units, size_t count, bool wide);

// A record written in place: beginRecord writes the header with size 0 and
// returns its position; endRecord patches the size. The body must not exceed
// kMaxRecordBody (asserted): use putRecord for bodies that may.
size_t beginRecord(ByteBuffer& b, uint16_t id);
void endRecord(ByteBuffer& b, size_t headerPos);

// Writes `body` as record `id`, cut into CONTINUE records after each
// kMaxRecordBody bytes. Only for records whose readers join the pieces
// blindly (drawing data); strings need SstWriter's rules. Within the limits
// validateWorkbook sets, every record the writer makes today fits in one.
void putRecord(ByteBuffer& b, uint16_t id, const uint8_t* body, size_t size);

}  // namespace gm::xls
