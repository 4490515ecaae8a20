// Which settings file a program keeps, from the folder it runs from:
//
//   portable copy    the folder holds a gridmorph.ini       → that file
//   build tree       a CMakeCache.txt lies in the folder    → <folder>/gridmorph.ini
//                    or in the folder above it
//   Windows          the folder can be written              → <folder>\gridmorph.ini
//   installed copy   anything else                          → the per-user copy,
//                                                              settings/user_store.h
//
// An installed copy never writes beside its binary (/usr/bin, ~/.local/bin,
// C:\Program Files\...). A file an older version left there counts as a
// portable copy's; when its folder cannot be written (/usr/local/bin for a
// user, Program Files), the per-user copy is read in its place, seeded from
// it on the first write (user_store.h), so that old settings are carried
// over once and the old file is left alone. Without a per-user folder (no
// absolute HOME or XDG_CONFIG_HOME; on Windows no absolute APPDATA) the file
// beside the program is the only one there is.
//
// On Windows a program unpacked into a folder of the user's own keeps its
// file there, as Windows tools do; on Linux a folder that can be written may
// still be shared (~/.local/bin, /usr/local/bin for root), so only a file
// already there makes a copy portable.
//
// CMake writes CMakeCache.txt at the top of every build tree and never
// installs it; the program is built there (or in a bin/ below it), so the
// file tells a developer's copy from an installed one without anything the
// build has to add.
#pragma once

#include <string>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace gm::settings {

inline constexpr const char* kSettingsFileName = "gridmorph.ini";

// Whether `programFolder` is (or lies directly in) a CMake build tree.
bool runsFromBuildTree(FileSystem& fs, const std::string& programFolder);

// The settings file's full path for a program in `programFolder`.
std::string settingsFileLocation(FileSystem& fs, const Environment& env, const std::string& programFolder);

}  // namespace gm::settings
