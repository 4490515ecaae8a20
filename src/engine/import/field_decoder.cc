#include "engine/import/field_decoder.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/import/utf16_transcoder.h"
#include "engine/import/utf8_sequence.h"
#include "platform/cp932.h"

namespace gm::engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Writes the UTF-8 of a BMP character at `out`; gives the end.
char* putBmp(char16_t c, char* out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | c >> 6);
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | c >> 12);
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

char* putReplacement(char* out) {
  std::memcpy(out, kReplacement.data(), kReplacement.size());
  return out + kReplacement.size();
}

// The CP932 tables with each character's UTF-8 ready to store: the bytes in
// the low three bytes (first byte lowest), the length in the top byte, 0
// for "not a character".
struct Cp932Utf8 {
  uint32_t single[256];
  uint32_t pair[Cp932Tables::kLeadRows][256];
  const uint8_t* leadRow;
};

uint32_t packUtf8(char16_t c) {
  if (c == Cp932Tables::kNone) return 0;
  char bytes[3];
  char* end = putBmp(c, bytes);
  uint32_t packed = 0;
  for (char* b = bytes; b < end; ++b)
    packed |= static_cast<uint32_t>(static_cast<unsigned char>(*b)) << (8 * (b - bytes));
  return packed | static_cast<uint32_t>(end - bytes) << 24;
}

const Cp932Utf8& cp932Utf8() {
  static const Cp932Utf8* table = [] {
    const Cp932Tables& t = cp932Tables();
    auto* u = new Cp932Utf8;
    for (int b = 0; b < 256; ++b) u->single[b] = packUtf8(t.single[b]);
    for (int row = 0; row < Cp932Tables::kLeadRows; ++row)
      for (int trail = 0; trail < 256; ++trail) u->pair[row][trail] = packUtf8(t.pair[row][trail]);
    u->leadRow = t.leadRow;
    return u;
  }();
  return *table;
}

// Every CP932 character, and U+FFFD, is one UTF-16 code unit and at most
// three UTF-8 bytes, so `out` is sized for three per input byte (and one
// byte of slack: each character is stored as four bytes) and written
// through a pointer.
static_assert(std::endian::native == std::endian::little, "packed UTF-8 is stored little-endian");

// `out` only grows (resizing clears the new bytes, which each field would pay
// for again): the text is its first `result.text.size()` bytes.
void growTo(std::string& out, size_t size) {
  if (out.size() < size) out.resize(size);
}

void decodeCp932(std::string_view raw, size_t maxUnits, std::string& out, DecodedField& result) {
  const Cp932Utf8& t = cp932Utf8();
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* end = p + raw.size();
  growTo(out, raw.size() * 3 + 1);
  char* const begin = out.data();
  char* o = begin;
  size_t units = 0;
  for (; p < end; ++units) {
    if (units == maxUnits) {
      result.truncated = true;
      break;
    }
    unsigned char b = *p;
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++p;
      continue;
    }
    uint32_t c;
    if (uint8_t row = t.leadRow[b]) {
      c = end - p >= 2 ? t.pair[row - 1][p[1]] : 0;
      p += c ? 2 : 1;  // an unpaired lead byte alone is undecodable
    } else {
      c = t.single[b];
      ++p;
    }
    if (c == 0) {
      o = putReplacement(o);
      ++result.undecodableBytes;
    } else {
      std::memcpy(o, &c, 4);  // little-endian: the first byte lowest
      o += c >> 24;
    }
  }
  result.text = std::string_view(begin, static_cast<size_t>(o - begin));
}

// UTF-8 comes out no longer than it went in, except that a replaced byte
// grows to three.
void decodeUtf8(std::string_view raw, bool fromUtf16, size_t maxUnits, std::string& out, DecodedField& result) {
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* end = p + raw.size();
  growTo(out, raw.size() * 3);
  char* const begin = out.data();
  char* o = begin;
  size_t units = 0;
  while (p < end) {
    if (*p < 0x80) {
      if (units == maxUnits) {
        result.truncated = true;
        break;
      }
      ++units;
      *o++ = static_cast<char>(*p++);
      continue;
    }
    size_t available = static_cast<size_t>(end - p);
    int r = utf8Sequence(p, available);
    size_t needUnits = r == 4 ? 2 : 1;
    if (units + needUnits > maxUnits) {
      result.truncated = true;
      break;
    }
    units += needUnits;
    if (r > 0) {
      std::memcpy(o, p, static_cast<size_t>(r));
      o += r;
      p += r;
      continue;
    }
    size_t bad = r < 0 ? static_cast<size_t>(-r) : available;
    o = putReplacement(o);
    if (fromUtf16)
      result.undecodableBytes += *p == kBadUnitMarker ? 2 : 1;
    else
      result.undecodableBytes += bad;
    p += bad;
  }
  result.text = std::string_view(begin, static_cast<size_t>(o - begin));
}

}  // namespace

DecodedField decodeField(std::string_view raw, ByteForm form, size_t maxUnits, std::string& scratch) {
  DecodedField result;
  if (allAscii(raw)) {
    result.truncated = raw.size() > maxUnits;
    result.text = raw.substr(0, maxUnits);
    return result;
  }
  if (form == ByteForm::Cp932)
    decodeCp932(raw, maxUnits, scratch, result);
  else
    decodeUtf8(raw, form == ByteForm::Utf8FromUtf16, maxUnits, scratch, result);
  return result;
}

}  // namespace gm::engine
