// The native file system, with the converter's private folders in a test's
// own folder ("private1", "private2" ...), so that what it leaves in them
// shows and nothing lands in the shared temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace gm::test {

class TestFileSystem : public FileSystem {
 public:
  explicit TestFileSystem(std::string folder) : folder_(std::move(folder)) {}
  bool exists(const std::string& p) override { return native_.exists(p); }
  bool entryExists(const std::string& p) override { return native_.entryExists(p); }
  void copyToNewFile(const std::string& from, const std::string& to) override { native_.copyToNewFile(from, to); }
  void removeFile(const std::string& p) override { native_.removeFile(p); }
  bool sameFile(const std::string& a, const std::string& b) override { return native_.sameFile(a, b); }
  std::string createPrivateFolder() override {
    std::string folder = folder_ + "/private" + std::to_string(++made_);
    std::filesystem::create_directory(folder);
    return folder;
  }
  void removeEmptyFolder(const std::string& folder) override { native_.removeEmptyFolder(folder); }
  bool folderWritable(const std::string& folder) override { return native_.folderWritable(folder); }

 private:
  FileSystem& native_ = nativeFileSystem();
  std::string folder_;
  int made_ = 0;
};

}  // namespace gm::test
