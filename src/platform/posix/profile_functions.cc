#include "platform/profile_functions.h"

namespace gm {

SettingsHomeConvention settingsHomeConvention() { return {"XDG_CONFIG_HOME", "HOME", ".config"}; }

bool writableProgramFolderKeepsSettings() { return false; }

// POSIX has no profile functions of its own.
ProfileFunctions* systemProfileFunctions() { return nullptr; }

}  // namespace gm
