#include "xlsx/sheet_xml.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "base/error.h"
#include "common/progress.h"
#include "model/width_runs.h"
#include "platform/termination.h"
#include "xlsx/cell_names.h"
#include "xlsx/cell_text.h"
#include "xlsx/xml_text.h"

namespace gm::xlsx {
namespace {

using model::CellRange;
using model::Sheet;
using model::Workbook;

// The used range as libxlsxwriter kept it: the cells, and the last cell of
// the autofilter (which it took for a written one); "A1" for neither.
std::string dimensionOf(const Sheet& sheet) {
  std::optional<CellRange> used = sheet.usedRange();
  if (const std::optional<CellRange>& f = sheet.autoFilter) {
    CellRange corner{f->lastRow, f->lastRow, f->lastCol, f->lastCol};
    if (!used) {
      used = corner;
    } else {
      used->firstRow = std::min(used->firstRow, corner.firstRow);
      used->lastRow = std::max(used->lastRow, corner.lastRow);
      used->firstCol = std::min(used->firstCol, corner.firstCol);
      used->lastCol = std::max(used->lastCol, corner.lastCol);
    }
  }
  return used ? rangeName(*used) : "A1";
}

// A column of `pixels` pixels in characters of the default font (Calibri
// 11, whose digits are 7 pixels wide): libxlsxwriter's rounding to 1/256,
// within Excel's 255 characters. 64 pixels is the default width, which
// the library wrote without customWidth.
std::string columnElement(int32_t first, int32_t last, uint32_t pixels) {
  const uint32_t units = std::min<uint32_t>(pixels * 256 / 7, 255 * 256);
  std::string width = std::to_string(units / 256);
  if (uint32_t fraction = units % 256) {
    // fraction / 256 has at most 8 decimal digits: exact, without zeros at its end.
    char digits[9];
    uint32_t scaled = fraction * 390625;  // fraction / 256 * 10^8
    for (int i = 7; i >= 0; --i, scaled /= 10) digits[i] = static_cast<char>('0' + scaled % 10);
    size_t n = 8;
    while (digits[n - 1] == '0') --n;
    width += '.';
    width.append(digits, n);
  }
  return "<col min=\"" + std::to_string(first + 1) + "\" max=\"" + std::to_string(last + 1) + "\" width=\"" + width +
         (pixels == 64 ? "\"/>" : "\" customWidth=\"1\"/>");
}

// Runs of adjacent columns of one width share one element, as in the .xls file.
std::string columnsOf(const Sheet& sheet) {
  std::string cols;
  for (const model::WidthRun& run : model::widthRuns(sheet, model::kXlsxSheet.cols))
    cols += columnElement(run.firstCol, run.lastCol, columnPixels(run.width));
  return cols.empty() ? cols : "<cols>" + cols + "</cols>";
}

std::string sheetViewOf(const Sheet& sheet, bool selected) {
  std::string view = selected ? "<sheetView tabSelected=\"1\" workbookViewId=\"0\"" : "<sheetView workbookViewId=\"0\"";
  // A1 is the default selection, which is not written.
  std::string cell;
  if (sheet.selectedRow != 0 || sheet.selectedCol != 0) {
    const std::string name = cellName(sheet.selectedRow, sheet.selectedCol);
    cell = " activeCell=\"" + name + "\" sqref=\"" + name + "\"";
  }
  if (sheet.frozenTopRow)
    return view +
           "><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
           "<selection pane=\"bottomLeft\"" +
           cell + "/></sheetView>";
  if (!cell.empty()) return view + "><selection" + cell + "/></sheetView>";
  return view + "/>";
}

std::string headOf(const Workbook& workbook, size_t index) {
  const Sheet& sheet = workbook.sheets[index];
  const bool hasData = sheet.usedRange() || sheet.autoFilter;
  return std::string(kXmlDeclaration) +
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<dimension ref=\"" +
         dimensionOf(sheet) + "\"/><sheetViews>" +
         sheetViewOf(sheet, static_cast<int32_t>(index) == workbook.activeSheet) +
         "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>" + columnsOf(sheet) +
         (hasData ? "<sheetData>" : "<sheetData/>");
}

std::string tailOf(const Sheet& sheet) {
  const bool hasData = sheet.usedRange() || sheet.autoFilter;
  std::string tail = hasData ? "</sheetData>" : "";
  if (sheet.autoFilter) tail += "<autoFilter ref=\"" + rangeName(*sheet.autoFilter) + "\"/>";
  return tail +
         "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
         "</worksheet>";
}

// The blocks of XML on their way to the deflate: the cells are written at
// cursor(), which always has room for the largest cell, and the block goes
// once it holds `target` bytes.
class Blocks {
 public:
  Blocks(ParallelDeflate& deflate, size_t target)
      : deflate_(deflate), target_(target), begin_(deflate.blockData()), cursor_(begin_) {}

  char* cursor() { return cursor_; }
  void advance(char* to) {
    cursor_ = to;
    if (static_cast<size_t>(cursor_ - begin_) >= target_) next();
  }
  void append(std::string_view text) {
    while (!text.empty()) {
      const size_t room = target_ - static_cast<size_t>(cursor_ - begin_);
      const size_t n = std::min(room, text.size());
      std::memcpy(cursor_, text.data(), n);
      text.remove_prefix(n);
      advance(cursor_ + n);
    }
  }
  ParallelDeflate::Totals finish() { return deflate_.finish(static_cast<size_t>(cursor_ - begin_)); }

 private:
  void next() {
    TerminationWatch::stopIfRequested();
    deflate_.submit(static_cast<size_t>(cursor_ - begin_));
    begin_ = cursor_ = deflate_.blockData();
  }

  ParallelDeflate& deflate_;
  const size_t target_;
  char* begin_;
  char* cursor_;
};

template <size_t N>
char* put(char* at, const char (&literal)[N]) {
  std::memcpy(at, literal, N - 1);
  return at + N - 1;
}

[[noreturn]] void tooLong(const Sheet& sheet, int32_t row) {
  throw Error(err::kApplicationDefined, Message(MessageId::kXlsxCellTooLong, {sheet.name, row + 1}));
}

void writeRows(const Workbook& workbook, const Sheet& sheet, Blocks& blocks) {
  std::string scratch;
  for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
    // The window repaints and shows the share done (a clock read when not due).
    reportProgress(r - sheet.firstStoredRow(), sheet.endStoredRow() - sheet.firstStoredRow());
    const Sheet::RowCells row = sheet.rowCells(r);
    const uint32_t* cells = row.cells;
    size_t c = 0;
    while (c < row.count && cells[c] == Sheet::kNoCell) ++c;
    if (c == row.count) continue;
    char number[12];
    const size_t numberSize = static_cast<size_t>(std::to_chars(number, number + sizeof number, r + 1).ptr - number);
    char* p = put(blocks.cursor(), "<row r=\"");
    p = static_cast<char*>(std::memcpy(p, number, numberSize)) + numberSize;
    p = put(p, "\">");
    for (; c < row.count; ++c) {
      if (cells[c] == Sheet::kNoCell) continue;
      const ColumnName& column = columnName(row.firstCol + static_cast<int32_t>(c));
      const std::string_view text = workbook.strings.at(cells[c]);
      p = put(p, "<c r=\"");
      std::memcpy(p, column.text, sizeof column.text);
      p += column.size;
      p = static_cast<char*>(std::memcpy(p, number, numberSize)) + numberSize;
      if (text.empty()) {
        // As libxlsxwriter wrote an empty text: a blank cell in the text format.
        p = put(p, "\" s=\"1\"/>");
      } else {
        p = needsSpacePreserved(text) ? put(p, "\" s=\"1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                                      : put(p, "\" s=\"1\" t=\"inlineStr\"><is><t>");
        p = writeCellTextXml(text, p, scratch);
        if (!p) tooLong(sheet, r);
        p = put(p, "</t></is></c>");
      }
      blocks.advance(p);
      p = blocks.cursor();
    }
    blocks.advance(put(p, "</row>"));
  }
}

}  // namespace

ParallelDeflate::Totals writeSheetXml(const Workbook& workbook, size_t index, ParallelDeflate& deflate,
                                      size_t blockBytes) {
  const Sheet& sheet = workbook.sheets[index];
  Blocks blocks(deflate, blockBytes);
  blocks.append(headOf(workbook, index));
  writeRows(workbook, sheet, blocks);
  blocks.append(tailOf(sheet));
  return blocks.finish();
}

bool sheetXmlMayReach(const Workbook& workbook, const Sheet& sheet, uint64_t limit, unsigned threads) {
  // Per cell its markup (<c r="XFD1048576" s="1" t="inlineStr"><is><t
  // xml:space="preserve"> and the closing tags) and its text; per row its
  // tags; the part's head (the columns' elements) and tail.
  constexpr uint64_t kCellMarkup = 96, kRowMarkup = 32, kHeadAndTail = 64 * 16384 + 4096;
  // Rows [begin, end): each byte counted as its longest escape at first,
  // then, when that comes near the limit, each byte as the one it is.
  auto bound = [&](int32_t begin, int32_t end, bool exact) {
    uint64_t bytes = 0;
    for (int32_t r = begin; r < end && bytes < limit; ++r) {
      Sheet::RowCells row = sheet.rowCells(r);
      bytes += kRowMarkup;
      for (size_t c = 0; c < row.count; ++c) {
        if (row.cells[c] == Sheet::kNoCell) continue;
        std::string_view text = workbook.strings.at(row.cells[c]);
        bytes += kCellMarkup + text.size();
        if (!exact) {
          bytes += (kMaxXmlBytesPerTextByte - 1) * text.size();
          continue;
        }
        for (char ch : text)
          if (static_cast<unsigned char>(ch) < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '_' || ch == '\xEF')
            bytes += kMaxXmlBytesPerTextByte - 1;
      }
    }
    return bytes;
  };
  const int32_t first = sheet.firstStoredRow(), end = sheet.endStoredRow();
  // The first pass reads every cell's text length: on several threads for
  // a large sheet.
  constexpr int32_t kRowsForThreads = 1 << 16;
  const unsigned parts = end - first >= kRowsForThreads ? std::max(threads, 1u) : 1u;
  std::vector<uint64_t> sums(parts);
  {
    std::vector<std::thread> helpers;
    auto part = [&](unsigned i) {
      const int64_t rows = end - first;
      sums[i] = bound(static_cast<int32_t>(first + rows * i / parts),
                      static_cast<int32_t>(first + rows * (i + 1) / parts), false);
    };
    auto joinAll = [&] {
      for (std::thread& t : helpers) t.join();
    };
    try {
      for (unsigned i = 1; i < parts; ++i) helpers.emplace_back(part, i);
    } catch (...) {
      joinAll();  // the ones started, before they are dropped
      throw;
    }
    part(0);
    joinAll();
  }
  uint64_t estimate = kHeadAndTail;
  for (uint64_t s : sums) estimate += s;
  return estimate >= limit && kHeadAndTail + bound(first, end, true) >= limit;
}

}  // namespace gm::xlsx
