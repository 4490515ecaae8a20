// The two workbook formats the engine writes, which SaveAs names by Excel's
// XlFileFormat numbers, and what each one's sheet holds. The application
// object is created for one of them (the one its client says it will save
// in, .xls when it says nothing): OpenText fills a sheet of that format's
// size, as the import must know before the first record where the sheet
// ends.
#pragma once

#include <cstdint>
#include <optional>

#include "base/message.h"
#include "model/workbook.h"

namespace gm::engine {

enum class BookFormat { kXls, kXlsx };

inline constexpr int32_t kXlWorkbookNormal = -4143;  // Excel 97-2003 workbook (.xls)
inline constexpr int32_t kXlOpenXMLWorkbook = 51;    // Excel workbook (.xlsx)

// Nothing for a number that names neither.
std::optional<BookFormat> bookFormatOf(int32_t xlFileFormat);

// 65536 × 256 for .xls; 1,048,576 × 16,384 for .xlsx.
model::SheetSize sheetSizeOf(BookFormat format);

// As the user sees it named: "Excel 97-2003 ブック", "Excel ブック".
MessageId formatNameOf(BookFormat format);

// ".xls", ".xlsx".
const char* extensionOf(BookFormat format);

// Whether this build has the format's writer: .xls always; .xlsx where it
// was built with the .xlsx writer (the GRIDMORPH_XLSX option).
bool canWrite(BookFormat format);

}  // namespace gm::engine
