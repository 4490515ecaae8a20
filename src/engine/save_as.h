// Workbook.SaveAs: writes the workbook in the format FileFormat names, an
// Excel 97-2003 workbook (-4143, xlWorkbookNormal) or an Excel workbook (51,
// xlOpenXMLWorkbook, where the build has the .xlsx writer), through the
// writer, which replaces the target only by a complete new file. As in
// Excel, the format argument decides what is written, whatever the name's
// extension. A file already there is replaced only while DisplayAlerts is
// False: where Excel would ask first, the engine refuses, as Excel does
// when the answer is No. Every refusal is error 1004 with a description
// that says why and names the file; when the application is visible, the
// workbook is also written as a recovery copy to the temporary folder and
// the description says where, so that the user can find the work that
// could not be saved.
#pragma once

#include <cstdint>
#include <string>

#include "engine/book_format.h"
#include "engine/engine_state.h"

namespace gm::engine {

void saveBookAs(EngineState& state, const std::string& fileName, int32_t fileFormat);

}  // namespace gm::engine
