#include "engine/save_as.h"

#include "base/error.h"
#include "common/path_parts.h"
#include "engine/recovery.h"

namespace gm::engine {
namespace {

// The refusal, with the recovery copy's whereabouts when one was written.
[[noreturn]] void refuse(EngineState& state, std::string why) {
  if (state.visible) {
    if (std::optional<std::string> copy = writeRecoveryCopy(state))
      why += "変換したブックは「" + *copy + "」に保存してあります。";
  }
  throw Error(err::kApplicationDefined, why);
}

// The formats this build saves, as the refusal of another one lists them.
std::string formatsWritten() {
  return canWrite(BookFormat::kXlsx) ? "保存できるのは Excel 97-2003 ブック (-4143) と Excel ブック (51) だけです。"
                                     : "保存できるのは Excel 97-2003 ブック (-4143) だけです。";
}

// Whether everything the sheet holds lies on a sheet of `size`: a book made
// for .xlsx saved as .xls.
bool fitsSheet(const Book& book, model::SheetSize size) {
  auto within = [&](const CellRange& r) { return r.lastRow < size.rows && r.lastCol < size.cols; };
  const model::Sheet& sheet = book.sheet();
  return within(book.lastCell()) && (!sheet.autoFilter || within(*sheet.autoFilter)) &&
         within(CellRange{sheet.selectedRow, sheet.selectedRow, sheet.selectedCol, sheet.selectedCol});
}

}  // namespace

void saveBookAs(EngineState& state, const std::string& fileName, int32_t fileFormat) {
  Book& book = state.requireBook("SaveAs");
  EngineServices& s = state.services;
  state.lastSaveTarget = fileName;
  std::optional<BookFormat> format = bookFormatOf(fileFormat);
  if (!format) refuse(state, "ファイル形式 " + std::to_string(fileFormat) + " では保存できません。" + formatsWritten());
  if (!canWrite(*format))
    refuse(state, "このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、ファイル形式 " +
                      std::to_string(fileFormat) + " では保存できません。" + formatsWritten());
  const model::SheetSize size = sheetSizeOf(*format);
  if (!fitsSheet(book, size))
    refuse(state, std::string("シートの使われている範囲が ") + formatNameOf(*format) + "のシート (" +
                      std::to_string(size.rows) + " 行 × " + std::to_string(size.cols) + " 列) に収まらないため、" +
                      "ファイル形式 " + std::to_string(fileFormat) + " では保存できません。");
  if (fileName.empty() || isFolderSeparator(fileName.back()))
    refuse(state, "保存するファイルの名前が指定されていません。");

  std::string path = absolutePath(s.currentFolder(), fileName);
  std::string folder = folderOf(path);
  if (!s.files.entryExists(folder)) refuse(state, "保存先のフォルダー「" + folder + "」が見つかりません。");
  // The conversion command clears a file the existence rule sees (after
  // asking the user); anything else standing there was never offered for
  // replacing, so it stays.
  if (s.files.entryExists(path) && !s.files.exists(path))
    refuse(state, "「" + path + "」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。");
  // Excel asks before replacing a file while DisplayAlerts is True, and
  // fails with 1004 when the answer is No. No one is there to answer the
  // engine, so it answers No: a client that forgot to turn the question off
  // (and would have had its user asked a second time) fails here as well.
  if (state.displayAlerts && s.files.exists(path))
    refuse(state, "この場所に「" + path +
                      "」という名前のファイルが既にあります。DisplayAlerts が True のため置き換えてよいかの確認が"
                      "必要ですが、答える人がいないので置き換えませんでした。");
  if (!s.files.folderWritable(folder))
    refuse(state, "保存先のフォルダー「" + folder + "」に書き込む権限がありません。");

  try {
    s.saveWorkbook(book.workbook(), path, *format, xls::FileAccess::kUsual);
  } catch (const Error& e) {
    refuse(state, "「" + path + "」に保存できませんでした（" + e.description() + "）。");
  } catch (const std::exception&) {
    refuse(state, "「" + path + "」に保存できませんでした（メモリが不足しています）。");
  }
  book.rename(fileNameOf(path));
  state.savedPath = path;
  state.savedAt = state.changes;
}

}  // namespace gm::engine
