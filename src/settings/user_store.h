// The per-user copy of a settings file: on Linux
// $XDG_CONFIG_HOME/gridmorph/<file name> (XDG_CONFIG_HOME defaulting to
// $HOME/.config), on Windows %APPDATA%\gridmorph\<file name> (the roaming
// application data). It is where an installed program keeps its settings
// (settings/settings_location.h), and it stands in for the program folder's
// file when that folder cannot be written, as Windows' per-user virtual
// store does for programs installed in protected folders: once the copy
// exists it is read in place of the program folder's file; until then the
// program folder's file is read, and the first write starts the copy from
// that file's bytes (the old file is never changed or removed).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace gm::settings {

// Which files one read or write of a settings file uses.
struct ProfileRoute {
  // Read first: the per-user copy when redirected, else the file itself.
  std::string readFirst;
  // Read when `readFirst` does not exist (the seed of the per-user copy).
  std::optional<std::string> readElse;
  // Written.
  std::string write;
  // Folders to create, outermost first, before writing (only the per-user
  // store's own folders, whether it is reached in place of another file or
  // named itself).
  std::vector<std::string> foldersToCreate;
  // False when `write` lies in a folder that cannot be written and there is
  // no per-user copy to go to: the write is refused up front.
  bool writable = true;
};

// The per-user copy's path for a settings file named `fileName`, or nothing
// when the environment names no absolute folder for it (XDG says to ignore a
// relative one; a relative APPDATA is no more use).
std::optional<std::string> userCopyPath(const Environment& env, const std::string& fileName);

// The route for the settings file `iniPath`. The per-user copy itself is
// read and written in place. For any other file links are followed first,
// and "cannot be written" is asked of the folder that then holds the file:
// that is where the atomic write makes its temporary file. A folder that
// does not exist is not redirected (writing there simply fails), nor is any
// file when the environment gives no per-user folder.
ProfileRoute routeProfile(FileSystem& fs, const Environment& env, const std::string& iniPath);

}  // namespace gm::settings
