#include "settings/ini_encoding.h"

#include "base/utf8.h"
#include "platform/cp932.h"

namespace gm::settings {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

std::string_view bomOf(IniEncoding encoding) {
  switch (encoding) {
    case IniEncoding::EightBit: return {};
    case IniEncoding::Utf8: return kUtf8Bom;
    case IniEncoding::Utf16Le: return kUtf16LeBom;
    case IniEncoding::Utf16Be: return kUtf16BeBom;
  }
  return {};
}

bool isUtf16(IniEncoding encoding) { return encoding == IniEncoding::Utf16Le || encoding == IniEncoding::Utf16Be; }

// The code points of a UTF-8 text; each byte of an ill-formed sequence
// (overlong, surrogate, above U+10FFFF, cut short) becomes U+FFFD.
std::u32string codePointsOf(std::string_view utf8) {
  std::u32string out;
  size_t i = 0;
  auto byte = [&](size_t k) { return k < utf8.size() ? static_cast<unsigned char>(utf8[k]) : 0u; };
  auto isTrail = [](unsigned b) { return (b & 0xC0) == 0x80; };
  while (i < utf8.size()) {
    unsigned lead = byte(i);
    int length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    // The second byte's narrower ranges rule out overlongs, surrogates and
    // code points above U+10FFFF.
    unsigned second = byte(i + 1);
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    bool wellFormed = length == 1 || (length > 1 && second >= low && second <= high);
    for (int k = 2; wellFormed && k < length; ++k) wellFormed = isTrail(byte(i + k));
    if (!wellFormed) {
      out += kReplacement;
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = cp << 6 | (byte(i + k) & 0x3F);
    out += cp;
    i += length;
  }
  return out;
}

// A UTF-16 file's units (after the mark) as text: each unit's UTF-8 byte
// pattern, surrogates included, so that nothing is lost on the way back.
std::string unitsToText(std::string_view units, bool bigEndian) {
  std::string text;
  text.reserve(units.size());
  for (size_t i = 0; i + 1 < units.size(); i += 2) {
    auto first = static_cast<unsigned char>(units[i]);
    auto second = static_cast<unsigned char>(units[i + 1]);
    appendUtf8(bigEndian ? first << 8 | second : second << 8 | first, text);
  }
  return text;
}

// The reverse of unitsToText. The text holds only patterns of 16-bit values
// (the file's own, the INI rules' ASCII, textForEncoding's), so the lead
// byte tells each one's length; a stray byte stands for its own value.
std::string textToUnits(std::string_view text, bool bigEndian) {
  std::string units;
  units.reserve(text.size() * 2);
  size_t i = 0;
  while (i < text.size()) {
    unsigned lead = static_cast<unsigned char>(text[i]);
    size_t length = lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC0 && lead < 0xE0 ? 2 : 1;
    if (i + length > text.size()) length = 1;
    unsigned value = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) value = value << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    char first = static_cast<char>(value >> 8), second = static_cast<char>(value & 0xFF);
    units += bigEndian ? first : second;
    units += bigEndian ? second : first;
    i += length;
  }
  return units;
}

}  // namespace

IniText decodeIniFile(std::string_view bytes) {
  IniText ini;
  if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
    ini.encoding = bytes.starts_with(kUtf16LeBom) ? IniEncoding::Utf16Le : IniEncoding::Utf16Be;
    std::string_view units = bytes.substr(2);
    if (units.size() % 2) ini.odd = std::string(units.substr(units.size() - 1));
    ini.text = unitsToText(units, ini.encoding == IniEncoding::Utf16Be);
  } else if (bytes.starts_with(kUtf8Bom)) {
    ini.encoding = IniEncoding::Utf8;
    ini.text = std::string(bytes.substr(kUtf8Bom.size()));
  } else {
    ini.text = std::string(bytes);
  }
  return ini;
}

std::string encodeIniFile(const IniText& ini) {
  std::string bytes(bomOf(ini.encoding));
  if (isUtf16(ini.encoding))
    bytes += textToUnits(ini.text, ini.encoding == IniEncoding::Utf16Be);
  else
    bytes += ini.text;
  return bytes + ini.odd;
}

std::string textForEncoding(std::string_view utf8, IniEncoding encoding) {
  if (encoding == IniEncoding::EightBit) return utf8ToCp932(utf8);
  std::string text;
  for (char32_t cp : codePointsOf(utf8)) {
    if (isUtf16(encoding) && cp >= 0x10000) {
      // A surrogate pair: two units.
      appendUtf8(0xD800 + ((cp - 0x10000) >> 10), text);
      appendUtf8(0xDC00 + ((cp - 0x10000) & 0x3FF), text);
    } else {
      appendUtf8(cp, text);
    }
  }
  return text;
}

}  // namespace gm::settings
