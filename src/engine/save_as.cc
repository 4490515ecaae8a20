#include "engine/save_as.h"

#include "common/error.h"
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

}  // namespace

void saveBookAs(EngineState& state, const std::string& fileName, int32_t fileFormat) {
  Book& book = state.requireBook("SaveAs");
  EngineServices& s = state.services;
  state.lastSaveTarget = fileName;
  if (fileFormat != kXlWorkbookNormal)
    refuse(state, "ファイル形式 " + std::to_string(fileFormat) +
                      " では保存できません。保存できるのは Excel 97-2003 ブック (-4143) だけです。");
  if (fileName.empty() || fileName.back() == '/') refuse(state, "保存するファイルの名前が指定されていません。");

  std::string path = absolutePath(s.currentFolder(), fileName);
  std::string folder = folderOf(path);
  if (!s.files.entryExists(folder)) refuse(state, "保存先のフォルダー「" + folder + "」が見つかりません。");
  // The conversion command clears a file the existence rule sees (after
  // asking the user); anything else standing there was never offered for
  // replacing, so it stays.
  if (s.files.entryExists(path) && !s.files.exists(path))
    refuse(state, "「" + path + "」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。");
  if (!s.files.folderWritable(folder))
    refuse(state, "保存先のフォルダー「" + folder + "」に書き込む権限がありません。");

  try {
    s.saveWorkbook(book.workbook(), path, xls::FileAccess::kUsual);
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
