#include "engine/import/field_decoder.h"

#include "common/cp932.h"
#include "engine/import/utf16_transcoder.h"
#include "engine/import/utf8_sequence.h"

namespace gm::engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void appendBmp(char16_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Every CP932 character, and U+FFFD, is one UTF-16 code unit.
void decodeCp932(std::string_view raw, size_t maxUnits, std::string& out, DecodedField& result) {
  const Cp932Tables& t = cp932Tables();
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* end = p + raw.size();
  size_t units = 0;
  for (; p < end; ++units) {
    if (units == maxUnits) {
      result.truncated = true;
      return;
    }
    unsigned char b = *p;
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++p;
      continue;
    }
    char16_t c = Cp932Tables::kNone;
    if (t.isLead(b)) {
      if (end - p >= 2) c = t.decodePair(b, p[1]);
      p += c != Cp932Tables::kNone ? 2 : 1;  // an unpaired lead byte alone is undecodable
    } else {
      c = t.single[b];
      ++p;
    }
    if (c == Cp932Tables::kNone) {
      out += kReplacement;
      ++result.undecodableBytes;
    } else {
      appendBmp(c, out);
    }
  }
}

void decodeUtf8(std::string_view raw, bool fromUtf16, size_t maxUnits, std::string& out, DecodedField& result) {
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  const auto* end = p + raw.size();
  size_t units = 0;
  while (p < end) {
    size_t available = static_cast<size_t>(end - p);
    int r = utf8Sequence(p, available);
    size_t needUnits = r == 4 ? 2 : 1;
    if (units + needUnits > maxUnits) {
      result.truncated = true;
      return;
    }
    units += needUnits;
    if (r > 0) {
      out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(r));
      p += r;
      continue;
    }
    size_t bad = r < 0 ? static_cast<size_t>(-r) : available;
    out += kReplacement;
    if (fromUtf16) result.undecodableBytes += *p == kBadUnitMarker ? 2 : 1;
    else result.undecodableBytes += bad;
    p += bad;
  }
}

}  // namespace

DecodedField decodeField(std::string_view raw, ByteForm form, size_t maxUnits, std::string& scratch) {
  DecodedField result;
  if (allAscii(raw)) {
    result.truncated = raw.size() > maxUnits;
    result.text = raw.substr(0, maxUnits);
    return result;
  }
  scratch.clear();
  if (form == ByteForm::Cp932) decodeCp932(raw, maxUnits, scratch, result);
  else decodeUtf8(raw, form == ByteForm::Utf8FromUtf16, maxUnits, scratch, result);
  result.text = scratch;
  return result;
}

}  // namespace gm::engine
