// The one routine that talks to the spreadsheet application: it builds the
// FieldInfo table, creates "Excel.Application", has it open the working
// copy with every column as text, shapes the first sheet, makes the
// application visible and saves the workbook as .xls (format -4143), or as
// .xlsx (format 51, with the sheet's last row 1048576 in place of 65536)
// when xlsPath's extension is ".xlsx" (export/output_format.h). The save
// replaces a file already there without Excel's own question (the caller
// has asked the user): DisplayAlerts is False for the save only.
//
// Results: 1 saved; -1 the save failed (the user was told, the shaped
// workbook stays open in a visible application); 0 an earlier step failed
// or the field list was refused (reported).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "automation/object.h"
#include "common/ui_services.h"

namespace gm {

// Element 0: split at commas; element 1: split at tabs.
using DelimFlags = std::array<bool, 2>;

struct ExportServices {
  UiServices& ui;
  ObjectFactory& objects;
};

inline constexpr int16_t kExportSaved = 1;
inline constexpr int16_t kExportSaveFailed = -1;
inline constexpr int16_t kExportFailed = 0;

// Reads gFieldLen/gFieldCount for fixed-width data (dataType other than 1).
int16_t TextToExcel(ExportServices services, std::string textPath, std::string xlsPath, int16_t autoFit,
                    int16_t autoFilter, int16_t freezePanes, int16_t startRow, int16_t startCol,
                    const DelimFlags& delimFlags, int16_t dataType);

}  // namespace gm
