#include "engine/recovery.h"

#include "common/ui_services.h"
#include "engine/open_failure_message.h"
#include "platform/path_parts.h"

namespace gm::engine {

std::optional<std::string> writeRecoveryCopy(EngineState& state) noexcept {
  if (!state.book) return std::nullopt;
  if (state.recoveryPath && state.recoveryAt == state.changes) return state.recoveryPath;
  try {
    EngineServices& s = state.services;
    // Named after the file the user asked for, when there was one.
    std::string stem = stemOf(state.lastSaveTarget.empty() ? state.book->name() : state.lastSaveTarget);
    if (stem.empty()) stem = "Book1";
    std::string folder = s.recoveryFolder();
    if (folder.empty()) return std::nullopt;
    std::string path = absolutePath(folder, stem + "_recovered" + extensionOf(state.format));
    // Only the user may read it: it holds their data in a shared folder.
    s.saveWorkbook(state.book->workbook(), path, state.format, xls::FileAccess::kOwnerOnly);
    state.recoveryPath = path;
    state.recoveryAt = state.changes;
    return path;
  } catch (...) {
    return std::nullopt;
  }
}

void handOverToDesktop(EngineState& state) noexcept {
  if (!state.visible || !state.book) return;
  try {
    std::optional<std::string> path;
    const bool saved = state.savedPath && state.savedAt == state.changes;
    if (saved) {
      path = state.savedPath;
    } else {
      path = writeRecoveryCopy(state);
    }
    if (!path) return;
    OpenOutcome outcome = state.services.opener.open(*path);
    if (outcome.status == OpenOutcome::Status::kNoProgram || outcome.status == OpenOutcome::Status::kFailed)
      showWarning(state.services.ui, kOpenFailureTitle, openFailureMessage(*path, !saved, outcome));
  } catch (...) {
    // Nothing opens, or the user cannot be told; the release itself must
    // not fail.
  }
}

}  // namespace gm::engine
