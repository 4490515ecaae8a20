#include "app/conversion.h"

#include <optional>
#include <vector>

#include "app/working_copy.h"
#include "base/error.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/shown_names.h"
#include "platform/file_identity.h"
#include "platform/path_parts.h"
#include "platform/run_record.h"

namespace gm {
namespace {

const char* const kConvertTitle = "Excel で表示";

// What one run of the conversion command has made on disk and on screen,
// so that a failure anywhere cleans up: the working copy (with its entry in
// the run's record, and the private folder that holds it, if any) and the
// busy pointer.
class ConversionScope {
 public:
  ConversionScope(FileSystem& fs, UiServices& ui) : fs_(fs), ui_(ui) {}
  ~ConversionScope() {
    removeWorkingCopy();
    if (busy_) ui_.setMousePointer(kPointerNormal);
  }

  void setBusy() {
    ui_.setMousePointer(kPointerHourglass);
    busy_ = true;
  }
  void setNormal() {
    ui_.setMousePointer(kPointerNormal);
    busy_ = false;
  }

  // Copies the input to `workingCopy` and notes the finished copy in the
  // run's record, so that a later run may remove it should this one be
  // stopped before it can. A copy stopped half-way is not noted: it stays,
  // a harmless part of the input, rather than be removed on a guess.
  void copyInput(const std::string& input, const std::string& workingCopy) {
    fs_.copyToNewFile(input, workingCopy);
    workingCopy_ = workingCopy;
    madeCopy_ = identityOf(workingCopy);
    RunRecord::ofThisRun().noteMade(workingCopy, MadeKind::kCopy);
  }

  // Copies the input into a private folder of its own in the temporary
  // folder, under the name `name`; gives the copy's path.
  std::string copyInputPrivately(const std::string& input, const std::string& name) {
    std::string folder = fs_.createPrivateFolder();
    try {
      copyInput(input, joinPath(folder, name));
    } catch (...) {
      fs_.removeEmptyFolder(folder);
      throw;
    }
    privateFolder_ = folder;
    return workingCopy_;
  }

  bool copiedPrivately() const { return !privateFolder_.empty(); }

  // Removes the copy it made, whatever the existence rule says of its name,
  // but only while the name still leads to that very file: in a folder
  // others may write in, one of theirs may stand there by now. A failure
  // leaves it where it is, without a word.
  void removeWorkingCopy() {
    if (workingCopy_.empty()) return;
    try {
      if (madeCopy_) fs_.removeFileIfStill(workingCopy_, *madeCopy_);
    } catch (const Error&) {
    }
    clear();
  }

 private:
  void clear() {
    if (workingCopy_.empty()) return;
    RunRecord::ofThisRun().forget(workingCopy_);
    if (!privateFolder_.empty()) fs_.removeEmptyFolder(privateFolder_);
    workingCopy_.clear();
    madeCopy_.reset();
    privateFolder_.clear();
  }

  FileSystem& fs_;
  UiServices& ui_;
  std::string workingCopy_;
  std::optional<FileIdentity> madeCopy_;  // the copy as made
  std::string privateFolder_;
  bool busy_ = false;
};

// Copies the input to `workingCopy` (candidate `number` of its names),
// taking the next free name or a private folder when that one cannot be had.
void copyToWorkingCopy(FileSystem& fs, ConversionScope& scope, const std::string& input, const std::string& ext,
                       const std::string& output, int number, std::string& workingCopy) {
  for (;;) {
    try {
      scope.copyInput(input, workingCopy);
      return;
    } catch (const Error& failure) {
      // Another run took the free name first (the exclusive create tells):
      // the next free one.
      if (failure.number() == err::kFileAlreadyExists) {
        std::optional<std::string> next = findWorkingCopyName(fs, input, ext, output, number + 1, &number);
        if (!next) throw;
        workingCopy = *next;
        continue;
      }
      // The input's folder cannot take the copy (read-only: a CD, a share,
      // another user's folder; or full): a private folder in the temporary
      // folder does, under the same name, so the sheet is named alike.
      if ((failure.number() == err::kPermissionDenied || failure.number() == err::kDiskFull) &&
          !scope.copiedPrivately()) {
        workingCopy = scope.copyInputPrivately(input, fileNameOf(workingCopy));
        return;
      }
      throw;
    }
  }
}

// Removes what stopped runs of this user left, as far as it is still as
// they made it (platform/run_record.h), and says so once. This run's input
// and output stay, whatever a record names.
void removeLeftoversOfStoppedRuns(UiServices& ui, const std::string& input, const std::string& output) {
  std::vector<std::string> removed = RunRecord::ofThisRun().removeLeftoversOfStoppedRuns({input, output});
  if (removed.empty()) return;
  std::string paths;
  for (const std::string& path : removed) paths += (paths.empty() ? "" : "\r\n") + path;
  ui.messageBox(messageBoxOf(Message(MessageId::kLeftoversRemoved, {paths}), kConvertTitle, MsgIcon::Information));
}

}  // namespace

ConversionOutcome runConversion(const ConversionRequest& request, ConversionServices services) {
  FileSystem& fs = services.fs;
  UiServices& ui = services.ui;
  // In the system's own form from here on ("\" throughout on Windows,
  // whatever was typed): the working copy, the messages and the spreadsheet
  // program get the same spelling.
  const std::string input = nativePath(request.input);
  if (input.empty() || !fs.exists(input)) {
    showWarning(ui, "入力ファイル指定エラー", MessageId::kFileNotFound);
    return ConversionOutcome::InputMissing;
  }
  const std::string ext = GetFileExt(fs, input);
  const std::string output = nativePath(request.output);

  if (input == output || fs.sameFile(input, output)) {  // any spelling of the same file
    showWarning(ui, kConvertTitle, MessageId::kOutputIsInput);
    return ConversionOutcome::Refused;
  }
  removeLeftoversOfStoppedRuns(ui, input, output);
  int workingCopyNumber = 0;
  std::optional<std::string> workingCopy = findWorkingCopyName(fs, input, ext, output, 0, &workingCopyNumber);
  if (!workingCopy) {
    showWarning(ui, kConvertTitle,
                Message(MessageId::kNoWorkingCopyName, {workingCopyCandidate(input, ext, 0), kLastWorkingCopySuffix}));
    return ConversionOutcome::Refused;
  }

  ConversionScope scope(fs, ui);
  if (fs.exists(output)) {
    MsgAnswer answer = ui.messageBox(messageBoxOf(Message(MessageId::kReplaceQuestion, {output}),
                                                  "変換して作るのと同じ名前のファイルがあります", MsgIcon::Question,
                                                  MsgButtons::YesNo, MsgAnswer::Yes));
    if (answer != MsgAnswer::Yes) return ConversionOutcome::Declined;
    // Yes: the old workbook stays where it is until the save replaces it
    // with the complete new one in one step, so that a failure, a crash or
    // a kill at any point leaves it whole.
  }

  copyToWorkingCopy(fs, scope, input, ext, output, workingCopyNumber, *workingCopy);
  scope.setBusy();
  int16_t startRow = textToInt16(request.startRow);
  int16_t startCol = textToInt16(request.startCol);

  // Every message of the export names the user's file, not the copy.
  ShownAs shownAsInput(*workingCopy, input);
  int16_t result = TextToExcel({ui, services.objects}, *workingCopy, output, request.autoFit, request.autoFilter,
                               request.freezePanes, startRow, startCol, request.delimFlags, request.dataType);
  ConversionOutcome outcome = result == kExportSaved        ? ConversionOutcome::Saved
                              : result == kExportSaveFailed ? ConversionOutcome::SaveFailed
                                                            : ConversionOutcome::ExportFailed;
  // Whatever the export did, the working copy goes (the command's
  // DeleteIfExists); when it cannot, it stays where it is, without a word.
  scope.removeWorkingCopy();
  scope.setNormal();
  return outcome;
}

}  // namespace gm
