// A FileSystem that hands every call to another one: a subclass overrides
// only the calls it changes (LevelDB's EnvWrapper). The tests' faults are
// made this way, over the operating system's own file system.
//
//   class CountingRemovals : public FileSystemWrapper {
//    public:
//     CountingRemovals() : FileSystemWrapper(nativeFileSystem()) {}
//     void removeFile(const std::string& p) override { ++removals; FileSystemWrapper::removeFile(p); }
//     int removals = 0;
//   };
#pragma once

#include <string>

#include "platform/file_system.h"

namespace gm {

class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& target) : target_(target) {}

  bool exists(const std::string& path) override { return target_.exists(path); }
  bool entryExists(const std::string& path) override { return target_.entryExists(path); }
  void copyToNewFile(const std::string& from, const std::string& to) override { target_.copyToNewFile(from, to); }
  void removeFile(const std::string& path) override { target_.removeFile(path); }
  bool sameFile(const std::string& a, const std::string& b) override { return target_.sameFile(a, b); }
  std::string createPrivateFolder() override { return target_.createPrivateFolder(); }
  void removeEmptyFolder(const std::string& folder) override { target_.removeEmptyFolder(folder); }
  bool folderWritable(const std::string& folder) override { return target_.folderWritable(folder); }

  FileSystem& target() { return target_; }

 private:
  FileSystem& target_;
};

}  // namespace gm
