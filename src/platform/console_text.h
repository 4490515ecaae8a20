// The program's text, UTF-8, on the console it was started from. A POSIX
// terminal takes UTF-8 as it is. A Windows console shows bytes in its own
// code page (932 on a Japanese system), which would garble every message:
// there the text goes to the console as UTF-16, through WriteConsoleW.
// Output redirected to a file or a pipe stays UTF-8 bytes everywhere.
#pragma once

#include <cstddef>
#include <string_view>

namespace gm {

// Makes std::cout and std::cerr write to the console as above. Call once,
// at the start of main(), before anything is written.
void showUtf8OnTheConsole();

// The length of the longest front part of `text` that does not end inside
// a UTF-8 sequence: what can be passed on now, the rest waiting for the
// bytes that complete it. A malformed sequence counts as complete.
size_t completeUtf8Prefix(std::string_view text);

}  // namespace gm
