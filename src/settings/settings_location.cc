#include "settings/settings_location.h"

#include "platform/path_parts.h"
#include "platform/profile_functions.h"
#include "settings/user_store.h"

namespace gm::settings {

bool runsFromBuildTree(FileSystem& fs, const std::string& programFolder) {
  constexpr const char* kCache = "CMakeCache.txt";
  return fs.exists(joinPath(programFolder, kCache)) || fs.exists(joinPath(folderOf(programFolder), kCache));
}

std::string settingsFileLocation(FileSystem& fs, const Environment& env, const std::string& programFolder) {
  std::string beside = joinPath(programFolder, kSettingsFileName);
  if (fs.entryExists(beside) || runsFromBuildTree(fs, programFolder)) return beside;
  // A Windows program keeps its settings beside it wherever the user may
  // write there (a folder of the user's own, a USB stick); only a folder the
  // user cannot write (Program Files) sends them to the application data.
  // On Linux a writable folder may still be a shared one (/usr/local/bin for
  // root, ~/.local/bin): only a file already there is the program's own.
  if (writableProgramFolderKeepsSettings() && fs.folderWritable(programFolder)) return beside;
  return userCopyPath(env, kSettingsFileName).value_or(beside);
}

}  // namespace gm::settings
