// The files a conversion makes for standard input and standard output:
// the copy of what was read from standard input (the conversion command
// works on files) and the workbook saved before it is written out. They
// live in a private folder of the temporary folder (FileSystem::
// createPrivateFolder), made on first use, and go with it when the
// workspace ends, however the conversion ended. A run that is killed
// leaves the folder to the next run, which removes it.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace gm::cli {

class PrivateWorkspace {
 public:
  explicit PrivateWorkspace(FileSystem& fs) : fs_(fs) {}
  ~PrivateWorkspace() { removeAll(); }
  PrivateWorkspace(const PrivateWorkspace&) = delete;
  PrivateWorkspace& operator=(const PrivateWorkspace&) = delete;

  // The path for a file `name` in the folder; it is removed with the
  // workspace. Throws gm::Error when the folder cannot be made.
  std::string file(const std::string& name);

  // Removes the files and the folder now. Never throws.
  void removeAll() noexcept;

 private:
  FileSystem& fs_;
  std::string folder_;
  std::vector<std::string> files_;
};

// Copies everything `read` gives (0 at the end) into the new file `path`,
// for its owner only. Throws gm::Error; a part written stays for the
// workspace to remove.
void copyInto(const std::function<size_t(char*, size_t)>& read, FileSystem& fs, const std::string& path);

// Writes the file at `path` to `out`, piece by piece; `beforeWriting` runs
// once the file is open, before the first byte goes out. False when `out`
// failed. Throws gm::Error when the file cannot be read, and error 18 when
// the user asks the program to end before the last piece is written.
bool writeOut(FileSystem& fs, const std::string& path, std::ostream& out, const std::function<void()>& beforeWriting);

}  // namespace gm::cli
