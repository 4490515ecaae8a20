/*
 * Chooses the workbook format from the end of the output path.
 */
#include "export/output_format.h"

#include "common/ascii_case.h"

namespace gm {

OutputFormat outputFormatOf(std::string_view outputPath) {
  const std::string_view ext(kXlsxExtension);
  // The size test keeps the subtraction from wrapping.
  bool xlsx =
      outputPath.size() >= ext.size() && sameIgnoringAsciiCase(outputPath.substr(outputPath.size() - ext.size()), ext);
  return xlsx ? OutputFormat::kXlsx : OutputFormat::kXls;
}

}  // namespace gm
