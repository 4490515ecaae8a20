// The command line as Windows hands it to a program: one text (from
// GetCommandLineW), which the program itself splits into arguments. The
// rules are those of Microsoft's C runtime since 2008, the ones every
// Windows console program applies; they are kept here, apart from the
// system, so that they are tested on every system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

// Everything after the program's own name and the blanks that follow it,
// exactly as the user typed it. The name ends at the first blank or tab
// outside double quotes; the quotes are no part of it:
//   "C:\My Tools\gridmorph.exe"  "a b.csv"  →  "a b.csv"
std::string_view textAfterProgramName(std::string_view commandLine);

// The arguments in `text` (the part after the program's name). Blanks and
// tabs outside double quotes separate them; double quotes group and are
// removed; inside quotes "" is one double quote; 2n backslashes before a
// double quote are n backslashes (the quote still groups), 2n+1 are n and
// a literal double quote; other backslashes are themselves:
//   a "b c" d\"e "f""g" h\\"i j"  →  a | b c | d"e | f"g | h\i j
std::vector<std::string> splitCommandLine(std::string_view text);

}  // namespace gm
