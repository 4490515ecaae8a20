// Workbooks.OpenText: checks the arguments, runs the import into a new
// workbook and, when the file did not load completely, warns the user once.
#pragma once

#include <cstdint>
#include <string>

#include "automation/variant.h"
#include "engine/engine_state.h"

namespace gm::engine {

struct OpenTextRequest {
  std::string fileName;       // relative: from the current folder
  int32_t dataType = 1;       // xlDelimited 1, xlFixedWidth 2
  int32_t textQualifier = 1;  // xlTextQualifierDoubleQuote 1, xlTextQualifierNone -4142
  bool comma = false, tab = false;
  const Variant* fieldInfo = nullptr;  // array of (position or column, format) pairs
};

// The import's options for a request; error 13 for a FieldInfo of the wrong
// shape, 1004 for what the engine does not do (another data type, the
// single-quote qualifier, a column format other than text).
TextImportOptions importOptionsFor(const OpenTextRequest& request);

// Opens the file as the engine's one workbook. Error 1004 when a workbook
// is already open; the import's errors pass through, leaving no workbook.
void openText(EngineState& state, const OpenTextRequest& request);

}  // namespace gm::engine
