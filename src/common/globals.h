// The program-wide data that the windows and the export share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gm {

// Full path of the settings file, as the profile functions place it at
// start-up (settings/settings_location.h): beside the program, or the
// user's own copy where the program's folder is not the place for it.
extern std::string gIniPath;

// The fixed-width field list: lengths in single-byte positions of a record
// (a double-byte character counts 2). Only the field-length dialog's OK step
// changes it, setting gFieldCount first and then rebuilding gFieldLen with
// exactly that many entries; the export reads the first gFieldCount.
extern std::vector<int16_t> gFieldLen;
extern int16_t gFieldCount;

}  // namespace gm
