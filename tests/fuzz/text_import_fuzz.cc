// The text import gives the same cells, and the same report, however its
// bytes arrive: whole or in pieces of any sizes, from a source that can
// seek (an unclosed quote is read again from the source) or one that
// cannot (the bytes after the quote are kept). And a text gives the same
// cells in every encoding it can be written in: UTF-8 and UTF-16 (either
// byte order) after their byte-order marks, and CP932 when the text has a
// CP932 form and is taken for CP932.
//
// Input: the text's bytes; at the end, options and piece sizes (read by
// FuzzedDataProvider from the back).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/import_harness.h"
#include "fuzz/reference_utf8.h"
#include "platform/text_encoding.h"

namespace {

using gm::fuzz::Imported;

// Well-formed UTF-8 `text` as UTF-16 code units, or nothing when it is not
// well-formed (read by Unicode's table, not by the import's own decoder).
std::optional<std::string> utf16Of(const std::string& text, bool bigEndian) {
  std::string out;
  auto unit = [&](char32_t u) {
    char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  for (size_t i = 0; i < text.size();) {
    gm::fuzz::Utf8Piece piece = gm::fuzz::utf8PieceAt(text, i);
    if (!piece.wellFormed) return std::nullopt;
    auto lead = static_cast<unsigned char>(text[i]);
    char32_t cp = piece.length == 1 ? lead : lead & (0x7F >> piece.length);
    for (size_t k = 1; k < piece.length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (cp < 0x10000) {
      unit(cp);
    } else {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    i += piece.length;
  }
  return out;
}

// `text` through the system's own CP932 converter (not the codec's
// tables), or nothing when it does not convert whole.
std::optional<std::string> cp932Of(const std::string& utf8) {
  std::string out;
  if (gm::convertUtf8ToCp932(utf8, out) != utf8.size()) return std::nullopt;
  return out;
}
std::optional<std::string> utf8OfCp932(const std::string& cp932) {
  std::string out;
  if (gm::convertCp932ToUtf8(cp932, out) != cp932.size()) return std::nullopt;
  return out;
}

void checkSame(const Imported& a, const Imported& b, const char* what) {
  GM_FUZZ_CHECK(a.cells == b.cells, what);
  GM_FUZZ_CHECK(gm::fuzz::reportFigures(a.report) == gm::fuzz::reportFigures(b.report), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const gm::engine::TextImportOptions options = gm::fuzz::optionsFrom(input);
  const std::vector<size_t> pieces = gm::fuzz::pieceSizesFrom(input);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  // Every way of reading the same bytes.
  const Imported whole = gm::fuzz::importBytes(bytes, options, {}, false);
  checkSame(whole, gm::fuzz::importBytes(bytes, options, {}, true), "whole, seekable");
  checkSame(whole, gm::fuzz::importBytes(bytes, options, {1}, false), "bytewise");
  checkSame(whole, gm::fuzz::importBytes(bytes, options, {1}, true), "bytewise, seekable");
  checkSame(whole, gm::fuzz::importBytes(bytes, options, pieces, false), "in pieces");
  checkSame(whole, gm::fuzz::importBytes(bytes, options, pieces, true), "in pieces, seekable");

  // The same text in every encoding: taken as UTF-8 text when it is that.
  std::optional<std::string> utf16le = utf16Of(bytes, false);
  if (!utf16le) return 0;
  const Imported utf8 = gm::fuzz::importBytes("\xEF\xBB\xBF" + bytes, options, pieces, true);
  GM_FUZZ_CHECK(utf8.report.undecodableBytes == 0, "UTF-8 text decodes whole");
  GM_FUZZ_CHECK(utf8.report.encoding == gm::engine::TextEncoding::Utf8, "a UTF-8 mark decides");
  std::string le = "\xFF\xFE" + *utf16le, be = "\xFE\xFF" + *utf16Of(bytes, true);
  checkSame(utf8, gm::fuzz::importBytes(le, options, pieces, false), "UTF-16 LE as UTF-8");
  checkSame(utf8, gm::fuzz::importBytes(le, options, pieces, true), "UTF-16 LE as UTF-8, seekable");
  checkSame(utf8, gm::fuzz::importBytes(be, options, pieces, false), "UTF-16 BE as UTF-8");
  checkSame(utf8, gm::fuzz::importBytes(be, options, {1}, true), "UTF-16 BE as UTF-8, bytewise, seekable");

  std::optional<std::string> cp932 = cp932Of(bytes);
  // Some characters share a CP932 form (NEC and IBM duplicates): only a
  // text that reads back the same has it.
  if (!cp932 || utf8OfCp932(*cp932) != bytes) return 0;
  const Imported fromCp932 = gm::fuzz::importBytes(*cp932, options, pieces, false);
  if (fromCp932.report.encoding != gm::engine::TextEncoding::Cp932) return 0;
  checkSame(utf8, fromCp932, "CP932 as UTF-8");
  return 0;
}
