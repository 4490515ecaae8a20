// The real file system with faults injected by operation and path: since
// the tests run as root, permission bits cannot make an operation fail.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/error.h"
#include "common/path_parts.h"
#include "platform/file_system.h"

namespace gm::test {

class FaultyFileSystem : public FileSystem {
 public:
  // Operations that fail: "copy", "remove".
  std::set<std::string> failing;
  // Folders a copy into fails with the given error number.
  std::map<std::string, int32_t> failCopyInto;
  int privateFolders = 0;
  std::vector<std::string> log;

  bool exists(const std::string& p) override { return real().exists(p); }
  bool entryExists(const std::string& p) override { return real().entryExists(p); }
  void copyToNewFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + to);
    if (failing.count("copy")) throw Error(err::kPermissionDenied);
    if (auto e = failCopyInto.find(folderOf(to)); e != failCopyInto.end()) throw Error(e->second);
    real().copyToNewFile(from, to);
  }
  void removeFile(const std::string& p) override {
    log.push_back("remove " + p);
    if (failing.count("remove")) throw Error(err::kPermissionDenied);
    real().removeFile(p);
  }
  bool sameFile(const std::string& a, const std::string& b) override { return real().sameFile(a, b); }
  // Private folders go into `privateParent` when it is set.
  std::string privateParent;
  std::string createPrivateFolder() override {
    if (privateParent.empty()) return real().createPrivateFolder();
    std::string folder = joinPath(privateParent, "private-" + std::to_string(++privateFolders));
    std::filesystem::create_directory(folder);
    log.push_back("private folder " + folder);
    return folder;
  }
  void removeEmptyFolder(const std::string& f) override {
    log.push_back("remove folder " + f);
    real().removeEmptyFolder(f);
  }
  bool folderWritable(const std::string& f) override { return real().folderWritable(f); }

 private:
  static FileSystem& real() { return nativeFileSystem(); }
};

}  // namespace gm::test
