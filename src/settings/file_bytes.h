// Whole-file reading and atomic replacement for the settings file. Every
// failure throws gm::Error with a file error number (76 path not found,
// 70 no permission, 61 disk full ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gm::settings {

// The file's bytes, or nothing when no entry stands at `path` (a dangling
// link included). Anything else that cannot be read (a folder, a device, a
// pipe, a file the user may not read) throws, so that a writer never takes
// an unreadable file for an empty one. Opening never blocks, even on a pipe.
std::optional<std::string> readFileIfPresent(const std::string& path);

// The path with symbolic links followed until it names no link (it need not
// exist): writing there writes the file the link points to.
std::string followLinks(const std::string& path);

// Replaces the file's content with `bytes` so that the file holds either its
// old or its new content at every moment: a temporary file in the same
// folder is written, flushed and renamed over it. An existing file keeps its
// permission bits (and its owner, where the user may set it); a new one gets
// 0666 less the umask. An existing file without any write permission bit is
// read-only and is not replaced (error 70), as permission bits do not stop a
// rename. A folder that does not exist fails with error 76.
void replaceFileAtomically(const std::string& path, std::string_view bytes);

// Creates the folder (mode 0700) when no entry stands there yet; its parent
// must exist.
void createFolderIfMissing(const std::string& folder);

}  // namespace gm::settings
