// Records and the format's string forms, built on the little-endian
// integers of little_endian.h.
//
//   record := id:u16le size:u16le body[size]        size <= 8224
//   a longer body continues in CONTINUE (0x003C) records of the same form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "xls/byte_buffer.h"
#include "xls/little_endian.h"

namespace gm::xls {

inline constexpr size_t kMaxRecordBody = 8224;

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
// Whether every unit fits in one byte (U+0000..U+00FF), which lets the file
// store the text "compressed", one byte per character (flags bit 0 = 0).
bool allLatin1(const uint16_t* units, size_t count);

// A record written in place: beginRecord writes the header with size 0 and
// returns its position; endRecord patches the size. The body must not exceed
// kMaxRecordBody (asserted): use putRecord for bodies that may.
size_t beginRecord(ByteBuffer& b, uint16_t id);
void endRecord(ByteBuffer& b, size_t headerPos);

// A record whose body is one u16 (most settings records).
void putU16Record(ByteBuffer& b, uint16_t id, uint16_t value);

// Writes `body` as record `id`, cut into CONTINUE records after each
// kMaxRecordBody bytes. Only for records whose readers join the pieces
// blindly (drawing data); strings need SstWriter's rules. Within the limits
// validateWorkbook sets, every record the writer makes today fits in one.
void putRecord(ByteBuffer& b, uint16_t id, const uint8_t* body, size_t size);

// The records that open and close every substream.
// BOF := vers:u16 (0x0600) dt:u16 rupBuild:u16 rupYear:u16 bfh:u32 sfo:u32
inline constexpr uint16_t kBofGlobals = 0x0005;
inline constexpr uint16_t kBofWorksheet = 0x0010;
void writeBof(ByteBuffer& b, uint16_t substreamType);
void writeEof(ByteBuffer& b);

}  // namespace gm::xls
