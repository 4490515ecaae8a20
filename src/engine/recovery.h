// The recovery copy, and the hand-over to the desktop program that stands in
// for "Excel stays open and visible" when the application object is
// released.
#pragma once

#include <optional>
#include <string>

#include "engine/engine_state.h"

namespace gm::engine {

// Writes the workbook as it now stands to the recovery folder as
// "<name>_recovered.xls" ("_recovered.xlsx" and in that format for an
// application created for .xlsx, whose sheet may hold more than an .xls
// one), readable by the user alone, unless the last
// recovery copy already holds this state. One copy per name: a later one
// for the same output replaces it, so the folder does not fill up. Its
// path, or nothing when there is no recovery folder or the copy could not
// be written.
std::optional<std::string> writeRecoveryCopy(EngineState& state) noexcept;

// At release: when visible with a workbook, opens the saved file if it holds
// the workbook's present state, else a recovery copy. When the desktop has
// no program for it, or could not open it, one warning says where the file
// was saved and why it did not open (engine/open_failure_message.h). Nothing
// opens, and nothing is said, when no copy could be written. Never throws.
void handOverToDesktop(EngineState& state) noexcept;

}  // namespace gm::engine
