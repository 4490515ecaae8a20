// The workbook format an output name asks for: a name whose extension is
// ".xlsx", in any letter case, gets an Excel workbook (.xlsx); any other
// name an Excel 97-2003 workbook (.xls), the program's format of old and
// its default everywhere.
#pragma once

#include <string_view>

namespace gm {

enum class OutputFormat { kXls, kXlsx };

inline constexpr const char* kXlsExtension = ".xls";
inline constexpr const char* kXlsxExtension = ".xlsx";

OutputFormat outputFormatOf(std::string_view outputPath);

}  // namespace gm
