// Excel's rules for worksheet names, and the name a sheet gets from the file
// it was opened from.
#pragma once

#include <string>
#include <string_view>

namespace gm::engine {

// 1 to 31 characters (UTF-16 code units), none of : \ / ? * [ ] nor a
// control character, not beginning or ending with an apostrophe, and not
// "History" (Excel keeps it for itself).
bool isValidSheetName(std::string_view utf8);

// The file's name without folder and extension, made a valid sheet name as
// Excel does when it opens a text file: cut to 31 characters, characters a
// sheet name may not hold replaced by "_"; "Sheet1" when nothing is left.
std::string sheetNameForFile(std::string_view path);

}  // namespace gm::engine
