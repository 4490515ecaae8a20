// The operating system's own file system (platform/file_system.h), for the
// platform layer alone: declared once here, defined for each system in its
// folder, names, folders and whole files in posix/file_system.cc (or
// win32/), open files in posix/open_files.cc (or win32/).
#pragma once

#include <string>

#include "platform/file_system.h"

namespace gm {

class NativeFileSystem final : public FileSystem {
 public:
  bool exists(const std::string& path) override;
  bool entryExists(const std::string& path) override;
  bool isFolder(const std::string& path) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  std::string followLinks(const std::string& path) override;
  bool replaceableFileExists(const std::string& path) override;

  bool folderWritable(const std::string& folder) override;
  std::string temporaryFolder() override;
  std::string userCacheFolder() override;
  void createFolderIfMissing(const std::string& folder) override;
  std::string createPrivateFolder() override;
  void removeEmptyFolder(const std::string& folder) override;
  void flushFolder(const std::string& folder) override;

  std::optional<std::string> readFileIfPresent(const std::string& path) override;
  void copyToNewFile(const std::string& from, const std::string& to) override;
  void removeFile(const std::string& path) override;
  bool removeFileIfStill(const std::string& path, const FileIdentity& made) override;
  void replaceFile(const std::string& from, const std::string& to) override;

  InputFile openForReading(const std::string& path) override;
  OutputFile createNew(const std::string& path, FileAccess access) override;
  size_t read(InputFile& file, char* buffer, size_t capacity) override;
  void seek(InputFile& file, uint64_t offset) override;
  size_t write(OutputFile& file, const void* data, size_t size, int64_t offset) override;
  void startWriteback(OutputFile& file, uint64_t offset, uint64_t size) override;
  void copyOwnerAndMode(OutputFile& file, const std::string& model) override;
  void flush(OutputFile& file) override;
  void close(OpenFile& file) override;
};

}  // namespace gm
