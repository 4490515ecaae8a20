// The program-wide data that the windows and the export share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gm {

// Full path of the settings file: the program's folder, "/", "gridmorph.ini".
extern std::string gIniPath;

// The fixed-width field list: lengths in single-byte positions of a record
// (a double-byte character counts 2). Only the field-length dialog's OK step
// changes it, setting gFieldCount first and then rebuilding gFieldLen with
// exactly that many entries; the export reads the first gFieldCount.
extern std::vector<int16_t> gFieldLen;
extern int16_t gFieldCount;

}  // namespace gm
