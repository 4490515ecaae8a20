// Questions about files and whole-file operations, behind an interface so
// that tests inject faults (CI runs as root, for whom permission bits stop
// nothing) and each platform supplies its own.
//
// Every failing operation throws gm::Error with a file error number
// (53 not found, 70 no permission, 76 path not found, 61 disk full ...).
#pragma once

#include <string>

namespace gm {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The existence rule used everywhere: the name is a regular file (symbolic
  // links followed) that is not hidden (on Linux: its own name does not
  // begin with "."; on Windows: it has neither the hidden nor the system
  // attribute, whatever its name). Folders, devices, pipes, sockets, hidden
  // files and the empty name are absent. Never throws.
  virtual bool exists(const std::string& path) = 0;

  // Whether anything at all stands at `path` (a hidden file, a folder, a
  // dangling link). Never throws.
  virtual bool entryExists(const std::string& path) = 0;

  // Copies `from` to the new file `to`. `to` is created exclusively: when
  // any entry already stands there the copy fails and nothing is changed.
  // A partly written copy is removed before the error is thrown. A source
  // that changes while it is copied (its size, its time of change) fails
  // with error 75, so that a copy is always the whole of one version.
  virtual void copyToNewFile(const std::string& from, const std::string& to) = 0;

  virtual void removeFile(const std::string& path) = 0;

  // Whether both names lead to the same file, by the file's identity and
  // not its spelling: links, "./", "//" and the like included. A name that
  // does not exist yet is the same as another when both stand for the same
  // name in the same folder (the folders compared by identity). Never
  // throws; false for an empty name.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;

  // A new folder in the temporary folder that only the user may enter,
  // under an unpredictable name ("gridmorph-" and random characters) made
  // exclusively; gives its path. It is noted in the run's record
  // (platform/run_record.h) until removeEmptyFolder removes it.
  virtual std::string createPrivateFolder() = 0;
  // Removes the folder when it is empty (and takes it off the run's
  // record). Never throws.
  virtual void removeEmptyFolder(const std::string& folder) = 0;

  // Whether the user may create files in `folder`. Never throws.
  virtual bool folderWritable(const std::string& folder) = 0;
};

// The operating system's own.
FileSystem& nativeFileSystem();

}  // namespace gm
