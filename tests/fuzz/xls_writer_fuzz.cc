// The .xls writer on small random workbook models: a model is either
// refused (gm::Error) or written as whole 512-byte sectors, a compound file
// that holds the workbook stream the writer builds, and the same bytes
// every time it is written.
//
// Input: read by FuzzedDataProvider as the model's sheets, cells and
// settings; texts are valid UTF-8 by construction, as the import makes
// them, from ASCII up to characters outside the Basic Multilingual Plane.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/reference_utf8.h"
#include "xls/cfb_reader.h"
#include "xls/compound_file.h"
#include "xls/xls_writer.h"

namespace {

// Each byte one character: ASCII as it is, the rest spread over Latin-1
// and beyond, hiragana, half-width katakana and emoji.
std::string textFrom(const std::string& bytes, size_t repeats) {
  std::string one;
  for (unsigned char b : bytes) {
    char32_t c = b < 0x80   ? b
                 : b < 0xC0 ? 0x80 + (b - 0x80) * 3
                 : b < 0xE0 ? 0x3041 + (b - 0xC0)
                 : b < 0xF0 ? 0xFF61 + (b - 0xE0)
                            : 0x1F600 + (b - 0xF0);
    gm::fuzz::putUtf8(c, one);
  }
  std::string text;
  for (size_t i = 0; i < repeats; ++i) text += one;
  return text;
}

gm::model::CellRange rangeFrom(FuzzedDataProvider& in) {
  gm::model::CellRange r;
  r.firstRow = in.ConsumeIntegralInRange<int32_t>(-1, 20);
  r.lastRow = in.ConsumeBool() ? 65535 : in.ConsumeIntegralInRange<int32_t>(-1, 30);
  r.firstCol = in.ConsumeIntegralInRange<int32_t>(-1, 10);
  r.lastCol = in.ConsumeBool() ? 255 : in.ConsumeIntegralInRange<int32_t>(-1, 256);
  return r;
}

gm::model::Workbook modelFrom(FuzzedDataProvider& in) {
  gm::model::Workbook book;
  // Texts first, so that cells use them in or out of the order they came.
  size_t texts = in.ConsumeIntegralInRange<size_t>(0, 12);
  for (size_t i = 0; i < texts; ++i) {
    size_t repeats = in.ConsumeBool() ? in.ConsumeIntegralInRange<size_t>(1, 3000) : 1;
    book.strings.intern(textFrom(in.ConsumeRandomLengthString(24), repeats));
  }
  size_t sheets = in.ConsumeIntegralInRange<size_t>(1, 3);
  for (size_t s = 0; s < sheets; ++s) {
    gm::model::Sheet& sheet = book.sheets.emplace_back();
    sheet.name = in.ConsumeBool() ? textFrom(in.ConsumeRandomLengthString(40), 1) : "Sheet" + std::to_string(s + 1);
    size_t cells = in.ConsumeIntegralInRange<size_t>(0, 64);
    // Cells far out (the sheet's last row or column) cost a row table as
    // long as the sheet: only on some sheets.
    const bool farOut = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    for (size_t c = 0; c < cells; ++c) {
      bool far = farOut && in.ConsumeBool();
      int32_t row = far ? in.ConsumeIntegralInRange<int32_t>(0, 65535) : in.ConsumeIntegralInRange<int32_t>(0, 40);
      int32_t col = far ? in.ConsumeIntegralInRange<int32_t>(0, 255) : in.ConsumeIntegralInRange<int32_t>(0, 12);
      uint32_t text = book.strings.size() > 0 && in.ConsumeBool()
                          ? in.ConsumeIntegralInRange<uint32_t>(0, book.strings.size() - 1)
                          : book.strings.intern(textFrom(in.ConsumeRandomLengthString(16), 1));
      sheet.setCell(row, col, text);
    }
    // Inserting in front moves everything; the caller keeps the cells on the sheet.
    for (int i = in.ConsumeIntegralInRange<int>(0, 2); i > 0; --i) {
      std::optional<gm::model::CellRange> used = sheet.usedRange();
      if (used && used->lastRow < gm::model::kXlsSheet.rows - 1) sheet.insertRowAtTop();
      if (used && used->lastCol < gm::model::kXlsSheet.cols - 1 && in.ConsumeBool()) sheet.insertColumnAtLeft();
    }
    for (int i = in.ConsumeIntegralInRange<int>(0, 4); i > 0; --i)
      sheet.columnWidths[in.ConsumeIntegralInRange<size_t>(0, 255)] = in.ConsumeIntegral<uint16_t>();
    if (in.ConsumeBool()) sheet.defaultColumnWidthChars = in.ConsumeIntegralInRange<uint16_t>(0, 300);
    if (in.ConsumeBool()) sheet.autoFilter = rangeFrom(in);
    sheet.frozenTopRow = in.ConsumeBool();
    if (in.ConsumeBool()) {
      sheet.selectedRow = in.ConsumeIntegralInRange<int32_t>(-1, 65536);
      sheet.selectedCol = in.ConsumeIntegralInRange<int32_t>(-1, 256);
    }
  }
  book.activeSheet = in.ConsumeIntegralInRange<int32_t>(-1, static_cast<int32_t>(sheets));
  return book;
}

// The file, or nothing when the model is refused.
std::optional<std::string> written(const gm::model::Workbook& book) {
  gm::xls::StringSink sink;
  try {
    gm::xls::writeWorkbook(book, sink);
  } catch (const gm::Error&) {
    GM_FUZZ_CHECK(sink.bytes.empty(), "a refused model writes nothing");
    return std::nullopt;
  }
  return sink.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const gm::model::Workbook book = modelFrom(in);

  std::optional<std::string> first = written(book), second = written(book);
  GM_FUZZ_CHECK(first.has_value() == second.has_value(), "refused both times or neither");
  if (!first) return 0;
  GM_FUZZ_CHECK(*first == *second, "the same bytes each time");
  GM_FUZZ_CHECK(first->size() % 512 == 0, "whole 512-byte sectors");

  std::string stream = gm::xls::buildWorkbookStream(book).toString();
  GM_FUZZ_CHECK(first->size() == gm::xls::compoundLayout(stream.size()).fileSize(), "the layout's size");
  gm::test::CompoundFile file = gm::test::readCompoundFile(*first);
  GM_FUZZ_CHECK(file.error.empty(), file.error.c_str());
  // A short stream is padded with zeros to 4096 bytes.
  if (stream.size() < 4096) stream.resize(4096, '\0');
  GM_FUZZ_CHECK(file.workbook == stream, "the compound file holds the workbook stream");
  return 0;
}
