// The .xlsx writer's cell text escapes on any bytes: what escapeCellText
// hands libxlsxwriter is a C string, and after the library's own escapes a
// reader takes back exactly the text, whether it reads four hex digits in
// an escape or, as LibreOffice, one to four; and the text grows no more
// than the sheet's size bound (sheetXmlBound in xlsx_writer.cc) allows.
//
// Input: the cell's text, as it is.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "support/cell_text_reading.h"
#include "xlsx/cell_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string escaped = "left over from the cell before";
  gm::xlsx::escapeCellText(text, escaped);
  GM_FUZZ_CHECK(escaped.find('\0') == std::string::npos, "no NUL ends the library's string early");

  const std::string xml = gm::test::libraryControlEscapes(escaped);
  GM_FUZZ_CHECK(gm::test::readEscapes(xml, gm::test::EscapeDigits::kFour) == text, "read back with four digits");
  GM_FUZZ_CHECK(gm::test::readEscapes(xml, gm::test::EscapeDigits::kOneToFour) == text, "read back with one to four");

  // The bound counts 7 bytes more for each byte that may take an escape.
  size_t mayGrow = 0;
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == '_' || c == '\xEF') ++mayGrow;
  GM_FUZZ_CHECK(xml.size() <= text.size() + 7 * mayGrow, "within the sheet's size bound");
  return 0;
}
