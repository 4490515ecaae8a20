// The tests' one file system: the operating system's own, with faults
// injected by operation, folder and path, since the tests run as root and
// permission bits cannot make an operation fail. Every call it changes is
// logged, so that a test sees what was done in which order.
//
//   test::FaultyFileSystem fs;
//   fs.failing = {"remove"};                 // every removal fails (error 70)
//   fs.failCopyInto = {{dir.path(), 61}};    // a copy into dir: disk full
//   fs.unwritable = {dir / "ro"};            // folderWritable() says no
//   fs.privateParent = dir.path();           // private folders in dir: private-1, private-2 ...
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "platform/file_system_wrapper.h"
#include "platform/path_parts.h"
#include "platform/utf8_path.h"

namespace gm::test {

class FaultyFileSystem : public FileSystemWrapper {
 public:
  // `privateParent`: see below.
  explicit FaultyFileSystem(std::string privateParent = {})
      : FileSystemWrapper(nativeFileSystem()), privateParent(std::move(privateParent)) {}

  // Operations that fail with error 70: "copy", "remove".
  std::set<std::string> failing;
  // Folders a copy into fails with the given error number.
  std::map<std::string, int32_t> failCopyInto;
  // Folders the user may not write in, and whether any folder is writable.
  std::set<std::string> unwritable;
  bool foldersWritable = true;
  // Where private folders go ("private-1", "private-2" ...), instead of the
  // temporary folder, when set: what a run leaves in them shows, and nothing
  // lands in the shared temporary folder.
  std::string privateParent;
  int privateFolders = 0;
  // The names that exist, instead of what the disk says, when set.
  std::optional<std::set<std::string>> existing;
  std::vector<std::string> log;

  bool exists(const std::string& p) override { return existing ? existing->contains(p) : FileSystemWrapper::exists(p); }
  bool entryExists(const std::string& p) override {
    return existing ? existing->contains(p) : FileSystemWrapper::entryExists(p);
  }
  void copyToNewFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + to);
    if (failing.contains("copy")) throw Error(err::kPermissionDenied);
    if (auto e = failCopyInto.find(folderOf(to)); e != failCopyInto.end()) throw Error(e->second);
    FileSystemWrapper::copyToNewFile(from, to);
  }
  void removeFile(const std::string& p) override {
    log.push_back("remove " + p);
    if (failing.contains("remove")) throw Error(err::kPermissionDenied);
    FileSystemWrapper::removeFile(p);
  }
  std::string createPrivateFolder() override {
    if (privateParent.empty()) return FileSystemWrapper::createPrivateFolder();
    std::string folder = joinPath(privateParent, "private-" + std::to_string(++privateFolders));
    std::filesystem::create_directory(utf8Path(folder));
    log.push_back("private folder " + folder);
    return folder;
  }
  void removeEmptyFolder(const std::string& f) override {
    log.push_back("remove folder " + f);
    FileSystemWrapper::removeEmptyFolder(f);
  }
  bool folderWritable(const std::string& f) override {
    return foldersWritable && !unwritable.contains(f) && FileSystemWrapper::folderWritable(f);
  }
};

}  // namespace gm::test
