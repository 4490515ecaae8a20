// The converter's own texts, in both languages: the command line's help and
// errors, and the lines it writes itself about a conversion. (The system's
// messages are Japanese; system_text.h puts them into English.)
#pragma once

#include <cstdint>
#include <string>

#include "cli/console_language.h"
#include "cli/convert_options.h"

namespace gm::cli {

// The one line of a usage error, and the line after it.
std::string usageErrorText(const UsageError& error, Language language);
std::string tryHelpText(Language language);

std::string helpText(Language language);
// --version: the program, its version, the copyright and the licence.
std::string versionText(int major, int minor, Language language);

// The lines about a conversion; they follow "gridmorph-convert: FILE: ".
std::string existingWorkbookKeptText(const std::string& workbook, Language language);
std::string interruptedText(int signal, Language language);
// A request that came after the workbook was saved, with INPUTs still to go.
std::string interruptedAfterSavingText(int signal, Language language);
std::string savedWorkbookMissingText(const std::string& workbook, Language language);
std::string inputIsFolderText(Language language);
// A workbook saved under a name that ends in neither .xls nor .xlsx.
std::string unusualExtensionText(const std::string& workbook, Language language);
// After the report of an Excel that could not be started (--excel).
std::string excelNeededText(Language language);
std::string standardOutputFailedText(Language language);
std::string failureText(int32_t number, const std::string& description, Language language);
// The progress line's text after the program's name.
std::string progressText(const std::string& name, int percent, int32_t rows, Language language);

}  // namespace gm::cli
