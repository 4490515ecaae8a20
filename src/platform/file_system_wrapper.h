// A FileSystem that hands every call to another one: a subclass overrides
// only the calls it changes (LevelDB's EnvWrapper). The tests' faults are
// made this way, over the operating system's own file system. The files it
// opens are its own: their reads, writes and closes come back to it (and to
// a subclass's overrides) before they go on to the target.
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
  bool isFolder(const std::string& path) override { return target_.isFolder(path); }
  bool sameFile(const std::string& a, const std::string& b) override { return target_.sameFile(a, b); }
  std::string followLinks(const std::string& path) override { return target_.followLinks(path); }
  bool replaceableFileExists(const std::string& path) override { return target_.replaceableFileExists(path); }

  bool folderWritable(const std::string& folder) override { return target_.folderWritable(folder); }
  std::string temporaryFolder() override { return target_.temporaryFolder(); }
  std::string userCacheFolder() override { return target_.userCacheFolder(); }
  void createFolderIfMissing(const std::string& folder) override { target_.createFolderIfMissing(folder); }
  std::string createPrivateFolder() override { return target_.createPrivateFolder(); }
  void removeEmptyFolder(const std::string& folder) override { target_.removeEmptyFolder(folder); }
  void flushFolder(const std::string& folder) override { target_.flushFolder(folder); }

  std::optional<std::string> readFileIfPresent(const std::string& path) override {
    return target_.readFileIfPresent(path);
  }
  void copyToNewFile(const std::string& from, const std::string& to) override { target_.copyToNewFile(from, to); }
  void removeFile(const std::string& path) override { target_.removeFile(path); }
  bool removeFileIfStill(const std::string& path, const FileIdentity& made) override {
    return target_.removeFileIfStill(path, made);
  }
  void replaceFile(const std::string& from, const std::string& to) override { target_.replaceFile(from, to); }

  InputFile openForReading(const std::string& path) override { return adopted(target_.openForReading(path)); }
  OutputFile createNew(const std::string& path, FileAccess access) override {
    return adopted(target_.createNew(path, access));
  }
  size_t read(InputFile& file, char* buffer, size_t capacity) override { return target_.read(file, buffer, capacity); }
  void seek(InputFile& file, uint64_t offset) override { target_.seek(file, offset); }
  size_t write(OutputFile& file, const void* data, size_t size, int64_t offset) override {
    return target_.write(file, data, size, offset);
  }
  void startWriteback(OutputFile& file, uint64_t offset, uint64_t size) override {
    target_.startWriteback(file, offset, size);
  }
  void copyOwnerAndMode(OutputFile& file, const std::string& model) override { target_.copyOwnerAndMode(file, model); }
  void flush(OutputFile& file) override { target_.flush(file); }
  void close(OpenFile& file) override { target_.close(file); }

  FileSystem& target() { return target_; }

 private:
  FileSystem& target_;
};

}  // namespace gm
