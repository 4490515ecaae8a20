#include "engine/save_as.h"

#include "base/error.h"
#include "engine/recovery.h"
#include "platform/path_parts.h"

namespace gm::engine {
namespace {

// The refusal, with the recovery copy's whereabouts when one was written.
[[noreturn]] void refuse(EngineState& state, Message why) {
  if (state.visible) {
    if (std::optional<std::string> copy = writeRecoveryCopy(state))
      why = Message(MessageId::kRecoveryCopyKept, {std::move(why), *copy});
  }
  throw Error(err::kApplicationDefined, std::move(why));
}

// The formats this build saves, as the refusal of another one lists them.
MessageId formatsWritten() {
  return canWrite(BookFormat::kXlsx) ? MessageId::kSavesXlsAndXlsx : MessageId::kSavesXlsOnly;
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
  if (!format) refuse(state, Message(MessageId::kFormatNotSaved, {fileFormat, formatsWritten()}));
  if (!canWrite(*format)) refuse(state, Message(MessageId::kFormatNeedsXlsxWriter, {fileFormat, formatsWritten()}));
  const model::SheetSize size = sheetSizeOf(*format);
  if (!fitsSheet(book, size))
    refuse(state, Message(MessageId::kUsedRangeTooLarge, {formatNameOf(*format), size.rows, size.cols, fileFormat}));
  if (fileName.empty() || isFolderSeparator(fileName.back())) refuse(state, MessageId::kNoFileNameToSave);

  std::string path = absolutePath(s.currentFolder(), fileName);
  std::string folder = folderOf(path);
  if (!s.files.entryExists(folder)) refuse(state, Message(MessageId::kSaveFolderNotFound, {folder}));
  // The conversion command clears a file the existence rule sees (after
  // asking the user); anything else standing there was never offered for
  // replacing, so it stays.
  if (s.files.entryExists(path) && !s.files.exists(path)) refuse(state, Message(MessageId::kNameTakenByOther, {path}));
  // Excel asks before replacing a file while DisplayAlerts is True, and
  // fails with 1004 when the answer is No. No one is there to answer the
  // engine, so it answers No: a client that forgot to turn the question off
  // (and would have had its user asked a second time) fails here as well.
  if (state.displayAlerts && s.files.exists(path)) refuse(state, Message(MessageId::kReplaceNeedsAnswer, {path}));
  if (!s.files.folderWritable(folder)) refuse(state, Message(MessageId::kSaveFolderNotWritable, {folder}));

  try {
    s.saveWorkbook(book.workbook(), path, *format, xls::FileAccess::kUsual);
  } catch (const Error& e) {
    refuse(state, Message(MessageId::kNotSaved, {path, e.message()}));
  } catch (const std::exception&) {
    refuse(state, Message(MessageId::kNotSaved, {path, MessageId::kNoMemory}));
  }
  book.rename(fileNameOf(path));
  state.savedPath = path;
  state.savedAt = state.changes;
}

}  // namespace gm::engine
