#include "engine/recovery.h"

#include "common/path_parts.h"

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
    std::string path = absolutePath(folder, stem + "_recovered.xls");
    // Only the user may read it: it holds their data in a shared folder.
    s.saveWorkbook(state.book->workbook(), path, xls::FileAccess::kOwnerOnly);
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
    if (state.savedPath && state.savedAt == state.changes) {
      path = state.savedPath;
    } else {
      path = writeRecoveryCopy(state);
    }
    if (path) state.services.opener.open(*path);
  } catch (...) {
    // Nothing opens; the release itself must not fail.
  }
}

}  // namespace gm::engine
