// UTF-8, the program's text everywhere, and UTF-16, the text of every
// Windows call: each name crosses into the system through widen() and
// comes back through narrow(), so no call ever goes through the ANSI code
// page.
#pragma once

#include <string>
#include <string_view>

namespace gm::win32 {

// Malformed UTF-8 (never made by the program itself) becomes U+FFFD, as
// does a lone surrogate on the way back.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace gm::win32
