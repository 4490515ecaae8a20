// The real file system with faults injected by operation and path: since
// the tests run as root, permission bits cannot make an operation fail.
#pragma once

#include <set>
#include <string>

#include "common/error.h"
#include "platform/file_system.h"

namespace gm::test {

class FaultyFileSystem : public FileSystem {
 public:
  // Operations that fail: "copy", "remove".
  std::set<std::string> failing;
  std::vector<std::string> log;

  bool exists(const std::string& p) override { return real().exists(p); }
  bool entryExists(const std::string& p) override { return real().entryExists(p); }
  void copyToNewFile(const std::string& from, const std::string& to) override {
    log.push_back("copy " + to);
    if (failing.count("copy")) throw Error(err::kPermissionDenied);
    real().copyToNewFile(from, to);
  }
  void removeFile(const std::string& p) override {
    log.push_back("remove " + p);
    if (failing.count("remove")) throw Error(err::kPermissionDenied);
    real().removeFile(p);
  }
  bool sameFile(const std::string& a, const std::string& b) override { return real().sameFile(a, b); }
  bool folderWritable(const std::string& f) override { return real().folderWritable(f); }

 private:
  static FileSystem& real() { return nativeFileSystem(); }
};

}  // namespace gm::test
