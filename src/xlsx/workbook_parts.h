// The parts of an .xlsx file besides its sheets, made from the model as
// libxlsxwriter made them (less its theme, which nothing here refers to):
// [Content_Types].xml, the relationships, the document properties with the
// creation time, xl/workbook.xml (the sheets, the active one, and the
// _xlnm._FilterDatabase name Excel keeps for each sheet's autofilter) and
// xl/styles.xml (style 1: the text format "@", built-in format 49, in the
// model's default font, "ＭＳ Ｐゴシック" 11 pt, family 3, as in the .xls
// workbook: model/default_font.h).
#pragma once

#include <string>
#include <vector>

#include "model/workbook.h"
#include "xlsx/creation_time.h"

namespace gm::xlsx {

struct Part {
  std::string name;  // within the zip, "xl/workbook.xml"
  std::string xml;
};

// In the order they go into the zip, before the sheets.
std::vector<Part> workbookParts(const model::Workbook& workbook, UnixSeconds created);

// "xl/worksheets/sheet1.xml" for sheet 0.
std::string sheetPartName(size_t index);

// The sheet's name as a formula refers to it: quoted ('売上', 'it''s')
// unless it is letters, digits, "_" and "." of ASCII alone that do not
// start with a digit or "." nor look like a cell reference (A1, R1C1).
std::string quotedSheetName(const std::string& name);

}  // namespace gm::xlsx
