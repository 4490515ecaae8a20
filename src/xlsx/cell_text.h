// What the .xlsx writer writes for a cell: its text, escaped so that a
// reader takes back exactly the text, and its column's width in pixels.
// The escapes are the ones the writer's earlier form, on libxlsxwriter,
// gave the library (escapeCellText) and those the library added itself
// (writeCellTextXml), so that files read back as they always have.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm::xlsx {

// Puts `text` into `out` (replacing what it held) so that the cell reads
// back as `text` once writeCellTextXml's further escapes of XML's special
// characters and the control characters other than TAB and LF ("_x0001_",
// as Excel writes them) are made. Those would pass through, and a reader
// would not take back:
//   NUL, which would end the C string early: written as "_x0000_";
//   U+FFFE and U+FFFF, which XML does not allow: "_xFFFE_", "_xFFFF_";
//   a "_" that starts what a reader takes for such an escape in the text
//   as written: "_x", one to four hex digits (four for Excel, LibreOffice
//   takes fewer) and "_", which may be the first of an escape that comes
//   next, the library's or ours ("_x0041" and NUL, unescaped, would be
//   "_x0041_x0000_", which reads as "A" and "x0000_", and in LibreOffice
//   as those 13 characters). That "_" is written as "_x005F_", which a
//   reader takes as "_" and goes on after.
// Texts without "_", NUL or a byte 0xEF (the lead byte of U+FFFE and
// U+FFFF) are copied as they are.
void escapeCellText(std::string_view text, std::string& out);

// The most bytes one byte of a text takes in writeCellTextXml's output:
// "_x005F_" for "_" (NUL and the control characters take as many, the
// three bytes of U+FFFE too, & < > fewer).
inline constexpr size_t kMaxXmlBytesPerTextByte = 7;

// Writes at `out` the content of the cell's <t> element: escapeCellText's
// text, with the control characters other than TAB and LF as "_x0001_"
// (upper-case digits) and XML's & < > as &amp; &lt; &gt;. `out` has room
// for kMaxXmlBytesPerTextByte * text.size() bytes; `scratch` is any string
// (a text with escapes of its own is made there). Returns the end of what
// it wrote, or nullptr when escapeCellText makes the text longer than the
// 32767 characters a cell holds (a text within the model's limits can only
// pass them by its NULs, "_" and U+FFFE or U+FFFF). A text without any of
// the bytes these escapes look at is copied as it is.
char* writeCellTextXml(std::string_view text, char* out, std::string& scratch);

// Whether a reader would drop blanks at the ends of the text unless the
// <t> element says xml:space="preserve": it starts or ends with a space,
// TAB or LF.
inline bool needsSpacePreserved(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// The on-screen width in pixels of a column `width` 1/256 characters wide
// in the model's unit (1/256 of the digits of its default font, 8 pixels
// wide at 96 dpi: model/default_font.h), so that a fitted column is as wide
// in the .xlsx workbook as in the .xls one whatever the default font of
// each format.
uint32_t columnPixels(uint16_t width);

}  // namespace gm::xlsx
