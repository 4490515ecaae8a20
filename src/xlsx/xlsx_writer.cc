#include "xlsx/xlsx_writer.h"

#include <cerrno>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/path_parts.h"
#include "common/progress.h"
#include "platform/files.h"
#include "platform/replacement_file.h"
#include "platform/termination.h"
#include "platform/write_all.h"
#include "xls/xls_writer.h"
#include "xlsx/cell_text.h"
#include "xlsx/libxlsxwriter.h"

namespace gm::xlsx {
namespace {

using xls::Sheet;
using xls::Workbook;

struct WorkbookFree {
  const XlsxWriterLibrary* lxw;
  void operator()(lxw_workbook* book) const { lxw->lxw_workbook_free(book); }
};
using BookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

// What a failed call of the library means for the user. Only the last
// call writes the file: when the system said why it failed (a full disk),
// that is the file error; anything else is said in the library's words.
[[noreturn]] void failed(const XlsxWriterLibrary& lxw, lxw_error error, const std::string& path, int systemError = 0) {
  if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) throw std::bad_alloc();
  if (systemError != 0) throw fileError(systemError, path);
  throw Error(err::kPathFileAccess,
              "「" + path + "」に Excel ブックを書き込めませんでした（" + lxw.lxw_strerror(error) + "）。");
}

void check(const XlsxWriterLibrary& lxw, lxw_error error, const std::string& path) {
  if (error != LXW_NO_ERROR) failed(lxw, error, path);
}

// The sheet's XML, at most: per cell its markup (<c r="XFD1048576" s="1"
// t="inlineStr"><is><t xml:space="preserve"> and the closing tags) and its
// text, each byte that may need an escape counted as its longest one
// ("_x0001_", or "_x005F_" before an underscore: 7 bytes); per row its tags.
uint64_t sheetXmlBound(const Workbook& workbook, const Sheet& sheet) {
  constexpr uint64_t kCellMarkup = 72, kRowMarkup = 32, kLongestEscape = 7;
  uint64_t bytes = 0;
  for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
    Sheet::RowCells row = sheet.rowCells(r);
    bytes += kRowMarkup;
    for (size_t c = 0; c < row.count; ++c) {
      if (row.cells[c] == Sheet::kNoCell) continue;
      std::string_view text = workbook.strings.at(row.cells[c]);
      bytes += kCellMarkup + text.size();
      for (char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '_' || ch == '\xEF')
          bytes += kLongestEscape;
    }
  }
  return bytes;
}

// ZIP64 lets a part or the file pass 4 GB; it is used only when a sheet's
// XML might, since older readers do not know it.
bool needsZip64(const Workbook& workbook) {
  constexpr uint64_t kZipLimit = (uint64_t{1} << 32) - (uint64_t{1} << 24);  // 4 GiB, less room for the other parts
  for (const Sheet& sheet : workbook.sheets)
    if (sheetXmlBound(workbook, sheet) >= kZipLimit) return true;
  return false;
}

// The cell format of every cell: the text format "@" (built-in 49) in the
// .xls workbook's font (family 3, modern, as there). The workbook's default
// style stays the library's (Calibri 11), whose digits are 7 pixels wide:
// the unit of the column widths.
lxw_format* textFormat(const XlsxWriterLibrary& lxw, lxw_workbook* book) {
  lxw_format* format = lxw.workbook_add_format(book);
  if (!format) throw std::bad_alloc();
  lxw.format_set_num_format_index(format, 49);
  lxw.format_set_font_name(format, "ＭＳ Ｐゴシック");
  lxw.format_set_font_size(format, 11);
  lxw.format_set_font_family(format, 3);
  return format;
}

// Runs of adjacent columns of one width share one call, as in the .xls file.
void writeColumnWidths(const XlsxWriterLibrary& lxw, lxw_worksheet* ws, const Sheet& sheet, const std::string& path) {
  const auto& w = sheet.columnWidths;
  for (size_t c = 0; c < w.size();) {
    if (!w[c]) {
      ++c;
      continue;
    }
    size_t last = c;
    while (last + 1 < w.size() && w[last + 1] == w[c]) ++last;
    check(lxw,
          lxw.worksheet_set_column_pixels(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(last),
                                          columnPixels(*w[c]), nullptr),
          path);
    c = last + 1;
  }
}

// The sheet's settings go first: the library writes them before the cells.
void writeSheet(const XlsxWriterLibrary& lxw, lxw_workbook* book, lxw_format* text, const Workbook& workbook,
                size_t index, const std::string& path) {
  const Sheet& sheet = workbook.sheets[index];
  lxw_worksheet* ws = lxw.workbook_add_worksheet(book, sheet.name.c_str());
  if (!ws) throw Error(err::kApplicationDefined, "シート「" + sheet.name + "」を Excel ブックに加えられませんでした。");
  if (static_cast<int32_t>(index) == workbook.activeSheet) lxw.worksheet_activate(ws);
  writeColumnWidths(lxw, ws, sheet, path);
  if (sheet.frozenTopRow) lxw.worksheet_freeze_panes(ws, 1, 0);
  lxw.worksheet_set_selection(ws, static_cast<lxw_row_t>(sheet.selectedRow), static_cast<lxw_col_t>(sheet.selectedCol),
                              static_cast<lxw_row_t>(sheet.selectedRow), static_cast<lxw_col_t>(sheet.selectedCol));
  if (const std::optional<xls::CellRange>& f = sheet.autoFilter)
    check(lxw,
          lxw.worksheet_autofilter(ws, static_cast<lxw_row_t>(f->firstRow), static_cast<lxw_col_t>(f->firstCol),
                                   static_cast<lxw_row_t>(f->lastRow), static_cast<lxw_col_t>(f->lastCol)),
          path);

  // Rows in order, as the constant-memory mode needs them; a row is
  // written out when the next one starts.
  constexpr int32_t kRowsBetweenChecks = 4096;
  std::string cellText;
  for (int32_t r = sheet.firstStoredRow(); r < sheet.endStoredRow(); ++r) {
    if ((r - sheet.firstStoredRow()) % kRowsBetweenChecks == 0) TerminationWatch::stopIfRequested();
    reportProgress(r - sheet.firstStoredRow(), sheet.endStoredRow() - sheet.firstStoredRow());
    Sheet::RowCells row = sheet.rowCells(r);
    for (size_t c = 0; c < row.count; ++c) {
      if (row.cells[c] == Sheet::kNoCell) continue;
      escapeCellText(workbook.strings.at(row.cells[c]), cellText);
      lxw_error e = lxw.worksheet_write_string(ws, static_cast<lxw_row_t>(r),
                                               static_cast<lxw_col_t>(row.firstCol + static_cast<int32_t>(c)),
                                               cellText.c_str(), text);
      // The escapes above can make a text of nearly 32767 characters
      // longer than the library takes, though a reader would hold it.
      if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        throw Error(err::kApplicationDefined, "シート「" + sheet.name + "」のセル (" + std::to_string(r + 1) +
                                                  " 行目) の文字列は、" +
                                                  "Excel ブックに書き込むと 32767 文字を超えるため、保存できません。");
      check(lxw, e, path);
    }
  }
}

// Writes the workbook to `file`. The library's temporary files (one per
// sheet and part, each removed while it is still open) go to the temporary
// folder, not beside the workbook: there they would be more names among the
// user's files, and a file system that keeps an open removed file by
// renaming it (FUSE, NFS) leaves those names behind; fusefat loses the data.
void writeXlsx(const Workbook& workbook, const std::string& file, const std::string& path) {
  std::string tmpdir = temporaryFolder();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = tmpdir.data();
  options.use_zip64 = needsZip64(workbook) ? LXW_TRUE : LXW_FALSE;
  const XlsxWriterLibrary& lxw = xlsxWriterLibrary();
  BookHandle book(lxw.workbook_new_opt(file.c_str(), &options), WorkbookFree{&lxw});
  if (!book) throw std::bad_alloc();
  lxw_format* text = textFormat(lxw, book.get());
  for (size_t i = 0; i < workbook.sheets.size(); ++i) writeSheet(lxw, book.get(), text, workbook, i, path);
  TerminationWatch::stopIfRequested();
  errno = 0;
  lxw_error e = lxw.workbook_close(book.release());  // frees the workbook, whatever the outcome
  if (e != LXW_NO_ERROR) failed(lxw, e, path, errno);
}

// Copies the finished zip at `from` to the end of `to`.
void copyInOrder(const std::string& from, ReplacementFile& to, const std::string& path) {
  InputFile in;
  if (int e = in.open(from); e != 0) throw fileError(e, path);
  std::vector<char> buffer(size_t{1} << 20);
  for (;;) {
    int64_t n = in.read(buffer.data(), buffer.size());
    if (n < 0) throw fileError(errno, path);
    if (n == 0) return;
    writeAll(to.ops(), to.handle(), buffer.data(), static_cast<size_t>(n), kAtTheEnd, path);
  }
}

}  // namespace

void validateXlsxWorkbook(const Workbook& workbook) {
  if (workbook.sheets.empty()) throw Error(err::kApplicationDefined, "ブックには少なくとも 1 つのシートが必要です。");
  xls::validateSheets(workbook, xls::kXlsxSheet);
}

void saveXlsxAtomically(const Workbook& workbook, const std::string& path, FileOps& ops, FileAccess access) {
  validateXlsxWorkbook(workbook);
  xlsxWriterLibrary();  // a library that is not there fails the save before any file exists
  ReplacementFile file(ops, path, access);
  // The library opens the zip by name and goes back to each member's header
  // after writing the member. It does that in a file of the temporary
  // folder (owner-only: a copy of the user's data), so that the file beside
  // the workbook is written only front to back, through `file` (fusefat
  // refuses a write at the end of a file after one within it).
  ReplacementFile zip(ops, joinPath(temporaryFolder(), fileNameOf(path)), FileAccess::kOwnerOnly);
  writeXlsx(workbook, zip.temporaryPath(), path);
  copyInOrder(zip.temporaryPath(), file, path);
  file.commitUnlessStopped();
}

}  // namespace gm::xlsx
