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
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/import_harness.h"

namespace {

using gm::fuzz::Imported;

// `text` converted by iconv, or nothing when it does not convert whole.
std::optional<std::string> converted(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* o = out.data();
  size_t outLeft = out.size();
  size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
  if (rc != static_cast<size_t>(-1)) rc = iconv(cd, nullptr, nullptr, &o, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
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
  std::optional<std::string> utf16le = converted(bytes, "UTF-16LE", "UTF-8");
  if (!utf16le) return 0;
  const Imported utf8 = gm::fuzz::importBytes("\xEF\xBB\xBF" + bytes, options, pieces, true);
  GM_FUZZ_CHECK(utf8.report.undecodableBytes == 0, "UTF-8 text decodes whole");
  GM_FUZZ_CHECK(utf8.report.encoding == gm::engine::TextEncoding::Utf8, "a UTF-8 mark decides");
  std::string le = "\xFF\xFE" + *utf16le, be = "\xFE\xFF" + *converted(bytes, "UTF-16BE", "UTF-8");
  checkSame(utf8, gm::fuzz::importBytes(le, options, pieces, false), "UTF-16 LE as UTF-8");
  checkSame(utf8, gm::fuzz::importBytes(le, options, pieces, true), "UTF-16 LE as UTF-8, seekable");
  checkSame(utf8, gm::fuzz::importBytes(be, options, pieces, false), "UTF-16 BE as UTF-8");
  checkSame(utf8, gm::fuzz::importBytes(be, options, {1}, true), "UTF-16 BE as UTF-8, bytewise, seekable");

  std::optional<std::string> cp932 = converted(bytes, "CP932", "UTF-8");
  // Some characters share a CP932 form (NEC and IBM duplicates): only a
  // text that reads back the same has it.
  if (!cp932 || converted(*cp932, "UTF-8", "CP932") != bytes) return 0;
  const Imported fromCp932 = gm::fuzz::importBytes(*cp932, options, pieces, false);
  if (fromCp932.report.encoding != gm::engine::TextEncoding::Cp932) return 0;
  checkSame(utf8, fromCp932, "CP932 as UTF-8");
  return 0;
}
