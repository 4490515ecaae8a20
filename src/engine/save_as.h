// Workbook.SaveAs: writes the workbook as an Excel 97-2003 workbook
// (FileFormat -4143, xlWorkbookNormal) through the writer, which replaces
// the target only by a complete new file. Every refusal is error 1004 with a
// description that says why and names the file; when the application is
// visible, the workbook is also written as a recovery copy to the
// temporary folder and the description says where, so that the user can
// find the work that could not be saved.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace gm::engine {

inline constexpr int32_t kXlWorkbookNormal = -4143;

void saveBookAs(EngineState& state, const std::string& fileName, int32_t fileFormat);

}  // namespace gm::engine
