// What a value becomes on its way into a settings file, whichever code
// writes the file: the 8-bit profile functions take C strings, so the value
// ends at its first NUL, and it must stay on its one line, so each CR and
// LF in it becomes a blank (a line break would end the value and start
// whatever follows it as a key of its own).
#pragma once

#include <string>
#include <string_view>

namespace gm::settings {

std::string oneLineValue(std::string_view value);

}  // namespace gm::settings
