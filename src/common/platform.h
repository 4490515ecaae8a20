// The operating-system services the program uses, behind small interfaces so
// that tests inject faults and a Windows build can supply its own. Nothing
// else in the program calls the operating system for these.
//
// Every failing operation throws gm::Error with a file error number
// (53 not found, 70 no permission, 76 path not found, 61 disk full ...).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gm {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The existence rule used everywhere: the name is a regular file (symbolic
  // links followed) whose own name does not begin with "." (the Linux form
  // of a hidden file). Folders, devices, pipes, sockets, dot-files and the
  // empty name are absent. Never throws.
  virtual bool exists(const std::string& path) = 0;

  // Whether anything at all stands at `path` (a hidden file, a folder, a
  // dangling link). Never throws.
  virtual bool entryExists(const std::string& path) = 0;

  // Copies `from` to the new file `to`. `to` is created exclusively: when
  // any entry already stands there the copy fails and nothing is changed.
  // A partly written copy is removed before the error is thrown.
  virtual void copyToNewFile(const std::string& from, const std::string& to) = 0;

  virtual void removeFile(const std::string& path) = 0;

  // Renames within one file system, replacing nothing: fails when an entry
  // stands at `to`.
  virtual void renameNoReplace(const std::string& from, const std::string& to) = 0;

  // Whether both names lead to the same existing file (links and different
  // spellings of one path included). Never throws.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;

  // Whether the user may create files in `folder`. Never throws.
  virtual bool folderWritable(const std::string& folder) = 0;
};

class ProcessInfo {
 public:
  virtual ~ProcessInfo() = default;
  // The folder that holds the program's executable, without a final "/".
  virtual std::string programFolder() = 0;
  // The command-line text: the program's arguments joined by single blanks.
  virtual std::string commandLine() = 0;
};

// The desktop's default program for a file ("open with"). Started without a
// shell and without waiting for it to end.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // True when a program was started for the file.
  virtual bool open(const std::string& path) = 0;
};

// The program's version, from the build.
int16_t programVersionMajor();
int16_t programVersionMinor();

// Whether the calling thread may run on more than one core (its CPU
// affinity): only then does work split across two threads run side by side.
bool moreThanOneCore();

// The POSIX implementations.
FileSystem& posixFileSystem();
// Opens files with xdg-open, which picks the desktop's program for each.
DesktopOpener& posixDesktopOpener();

// Starts `program` (searched on PATH when it has no "/") with the file's
// path as its one argument; the child is reaped in the background when it
// ends, without the caller waiting for it.
class PosixDesktopOpener : public DesktopOpener {
 public:
  explicit PosixDesktopOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool open(const std::string& path) override;

 private:
  std::string program_;
};

// The program folder comes from /proc/self/exe; the arguments are those
// after the program's own name.
class PosixProcessInfo : public ProcessInfo {
 public:
  explicit PosixProcessInfo(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
  std::string programFolder() override;
  std::string commandLine() override;

 private:
  std::vector<std::string> arguments_;
};

}  // namespace gm
