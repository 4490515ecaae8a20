#include "platform/text_encoding.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>

namespace gm {
namespace {

// Windows' code page 932 and glibc's iconv "CP932" are both Microsoft's
// table, but they part on a few single bytes: Windows decodes 0x80 as
// U+0080 (and, on some versions, 0xA0 and 0xFD-0xFF as the private-use
// characters U+F8F0-U+F8F3), where glibc has no character for any of them.
// The same file must give the same cells on every system, so these bytes
// are no characters here either, both ways, as on Linux.
constexpr unsigned char kNoCharacterBytes[] = {0x80, 0xA0, 0xFD, 0xFE, 0xFF};
constexpr char16_t kNoCharacterCodes[] = {0x0080, 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3};

// The other way, glibc gives a few characters that CP932 does not decode to
// the form of their look-alike (as the older Shift_JIS tables had them):
// the yen sign as 0x5C, the overline as 0x7E, the wave dash as the
// full-width tilde's 0x8160 and so on. Windows refuses them (asked for no
// look-alikes); here they are encoded as on Linux.
constexpr struct {
  char16_t character;
  uint16_t bytes;
} kOneWayForms[] = {
    {0x00A2, 0x8191}, {0x00A3, 0x8192}, {0x00A5, 0x005C}, {0x00AC, 0x81CA}, {0x2014, 0x815C},
    {0x2016, 0x8161}, {0x203E, 0x007E}, {0x2212, 0x817C}, {0x301C, 0x8160},
};

constexpr char16_t kNone = 0xFFFF;     // not a character (U+FFFF never is one)
constexpr uint16_t kNoBytes = 0xFFFF;  // no CP932 form (0xFF is never a lead byte)

bool isLead(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// What MultiByteToWideChar makes of one character's bytes, kNone when it
// refuses them.
char16_t decodeOne(const char* bytes, int size) {
  wchar_t out[2];
  int n = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, size, out, 2);
  return n == 1 ? static_cast<char16_t>(out[0]) : kNone;
}

// The whole code page as tables, asked of Windows one character at a time
// once per process (a few milliseconds each way); converting is then a
// lookup per character, with no call into the system.
struct Decoder {
  std::array<char16_t, 256> single{};
  std::array<std::array<char16_t, 256>, 256> pair{};  // [lead][trail]

  Decoder() {
    for (unsigned b = 0; b < 256; ++b) {
      char c = static_cast<char>(b);
      single[b] = isLead(b) ? kNone : decodeOne(&c, 1);
      for (unsigned t = 0; t < 256; ++t) {
        bool trail = t >= 0x40 && t <= 0xFC && t != 0x7F;
        char bytes[2] = {static_cast<char>(b), static_cast<char>(t)};
        pair[b][t] = isLead(b) && trail ? decodeOne(bytes, 2) : kNone;
      }
    }
    for (unsigned char b : kNoCharacterBytes) single[b] = kNone;
  }
};

struct Encoder {
  std::array<uint16_t, 0x10000> bytes;  // a single byte, lead << 8 | trail, or kNoBytes

  Encoder() {
    bytes.fill(kNoBytes);
    for (unsigned c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of pairs: no characters on their own
      wchar_t w = static_cast<wchar_t>(c);
      char out[2];
      BOOL usedDefault = FALSE;
      // NO_BEST_FIT: a character without a form of its own is refused, not
      // given a look-alike's.
      int n = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &w, 1, out, 2, nullptr, &usedDefault);
      if (usedDefault || n < 1) continue;
      bytes[c] =
          n == 1 ? static_cast<unsigned char>(out[0])
                 : static_cast<uint16_t>(static_cast<unsigned char>(out[0]) << 8 | static_cast<unsigned char>(out[1]));
    }
    for (char16_t c : kNoCharacterCodes) bytes[c] = kNoBytes;
    for (auto [character, form] : kOneWayForms) bytes[character] = form;
  }
};

const Decoder& decoder() {
  static const auto table = std::make_unique<Decoder>();
  return *table;
}

const Encoder& encoder() {
  static const auto table = std::make_unique<Encoder>();
  return *table;
}

void appendUtf8(char16_t c, std::string& out) {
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

// The character of the well-formed UTF-8 sequence at the front of `in` and
// its length; length 0 when the sequence is malformed or incomplete, and
// kNone as the character for one beyond U+FFFF (which CP932 never holds).
std::pair<char16_t, size_t> nextUtf8(std::string_view in) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
  auto continuation = [&](size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
    return i < in.size() && byte(i) >= low && byte(i) <= high;
  };
  unsigned b = byte(0);
  if (b < 0x80) return {static_cast<char16_t>(b), 1};
  if (b >= 0xC2 && b <= 0xDF && continuation(1)) return {static_cast<char16_t>((b & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
  if (b >= 0xE0 && b <= 0xEF) {
    unsigned low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;  // no overlong forms, no surrogates
    if (continuation(1, low, high) && continuation(2))
      return {static_cast<char16_t>((b & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), 3};
  }
  if (b >= 0xF0 && b <= 0xF4) {
    unsigned low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
    if (continuation(1, low, high) && continuation(2) && continuation(3)) return {kNone, 4};
  }
  return {kNone, 0};
}

}  // namespace

size_t convertCp932ToUtf8(std::string_view in, std::string& out) {
  const Decoder& d = decoder();
  size_t i = 0;
  while (i < in.size()) {
    unsigned b = static_cast<unsigned char>(in[i]);
    char16_t c = kNone;
    size_t length = 1;
    if (isLead(b)) {
      if (i + 1 == in.size()) break;  // incomplete
      c = d.pair[b][static_cast<unsigned char>(in[i + 1])];
      length = 2;
    } else {
      c = d.single[b];
    }
    if (c == kNone) break;
    appendUtf8(c, out);
    i += length;
  }
  return i;
}

size_t convertUtf8ToCp932(std::string_view in, std::string& out) {
  const Encoder& e = encoder();
  size_t i = 0;
  while (i < in.size()) {
    auto [c, length] = nextUtf8(in.substr(i));
    if (length == 0 || c == kNone) break;
    uint16_t bytes = e.bytes[c];
    if (bytes == kNoBytes) break;
    if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
    out += static_cast<char>(bytes & 0xFF);
    i += length;
  }
  return i;
}

}  // namespace gm
