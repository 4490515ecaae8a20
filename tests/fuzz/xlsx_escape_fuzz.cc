// The .xlsx writer's cell text escapes on any bytes: what writeCellTextXml
// puts in a cell's <t> holds no byte XML forbids there (& < > as they are,
// control characters other than TAB and LF), a reader takes back exactly
// the text, whether it reads four hex digits in an escape or, as
// LibreOffice, one to four; it stays within the room the sheet's blocks
// keep for it, and it is the text escapeCellText gives, with the escapes
// libxlsxwriter added.
//
// Input: the cell's text, as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "model/workbook.h"
#include "support/cell_text_reading.h"
#include "xlsx/cell_text.h"

namespace {

// XML's escapes undone; "?" for any other & than the three.
std::string unescapedXml(std::string_view xml) {
  std::string text;
  for (size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '&') {
      text += xml[i];
    } else if (xml.substr(i, 5) == "&amp;") {
      text += '&', i += 4;
    } else if (xml.substr(i, 4) == "&lt;") {
      text += '<', i += 3;
    } else if (xml.substr(i, 4) == "&gt;") {
      text += '>', i += 3;
    } else {
      return "?";
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<char> out(gm::xlsx::kMaxXmlBytesPerTextByte * size + 1);
  std::string scratch = "left over from the cell before";
  const char* end = gm::xlsx::writeCellTextXml(text, out.data(), scratch);
  std::string escaped;
  gm::xlsx::escapeCellText(text, escaped);
  size_t characters = 0;
  for (char c : escaped) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (!end) {
    GM_FUZZ_CHECK(characters > static_cast<size_t>(gm::model::kMaxCellChars), "refused only when too long");
    return 0;
  }
  GM_FUZZ_CHECK(end <= out.data() + gm::xlsx::kMaxXmlBytesPerTextByte * size, "within the room kept for it");
  const std::string_view xml(out.data(), static_cast<size_t>(end - out.data()));
  for (char c : xml) {
    auto b = static_cast<unsigned char>(c);
    GM_FUZZ_CHECK(c != '<' && c != '>' && (b >= 0x20 || c == '\t' || c == '\n'), "only bytes XML allows in <t>");
  }
  const std::string content = unescapedXml(xml);
  GM_FUZZ_CHECK(content == gm::test::libraryControlEscapes(escaped), "escapeCellText's text, libxlsxwriter's escapes");
  GM_FUZZ_CHECK(gm::test::readEscapes(content, gm::test::EscapeDigits::kFour) == text, "read back with four digits");
  GM_FUZZ_CHECK(gm::test::readEscapes(content, gm::test::EscapeDigits::kOneToFour) == text,
                "read back with one to four");
  return 0;
}
