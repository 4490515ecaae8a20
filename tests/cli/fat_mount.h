// A FAT file system for a test: an image file made by mkfs.vfat, mounted
// read-write through fusefat (FUSE) for as long as the object lives. The
// kernel here need not have a vfat driver; FUSE and the two programs do.
//
//   gm::test::TempDir dir;           // declared first: it outlives the mount
//   gm::test::FatMount fat(dir);
//   if (!fat.mounted()) GTEST_SKIP() << fat.whyNot();
//   ... files under fat.folder() ...
//
// Every program runs with a time limit. The destructor unmounts, lazily if
// a plain unmount does not succeed, so that no mount outlives the test and
// the temporary folder can be removed below it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/platform/file_identity.h"
#include "support/platform/file_modes.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace gm::test {

class FatMount {
 public:
  explicit FatMount(const TempDir& dir) : image_(dir / "fat.img"), folder_(dir / "fat") { mount(); }
  ~FatMount() { unmount(); }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  // The mounted file system's root folder.
  const std::string& folder() const { return folder_; }

  // The program's path from PATH or the usual system folders (mkfs.vfat is
  // in sbin, which a user's PATH may lack); empty when there is none.
  static std::string findProgram(const std::string& name) {
    std::string folders = "/usr/sbin:/sbin:/usr/bin:/bin";
    if (const char* path = std::getenv("PATH")) folders = std::string(path) + ":" + folders;
    for (size_t start = 0; start <= folders.size();) {
      size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      std::string candidate = folders.substr(start, end - start) + "/" + name;
      if (end > start && canExecute(candidate)) return candidate;
      start = end + 1;
    }
    return {};
  }

 private:
  static constexpr int kProgramSeconds = 20;

  void mount() {
    if (!canReadAndWrite("/dev/fuse")) return notMounted("/dev/fuse is not available");
    const std::string fusefat = findProgram("fusefat");
    if (fusefat.empty()) return notMounted("fusefat is not installed");
    const std::string mkfs = findProgram("mkfs.vfat");
    if (mkfs.empty()) return notMounted("mkfs.vfat (dosfstools) is not installed");

    // 8 MiB: FAT12, room enough for a few small workbooks.
    ProcessResult made = runProcess({mkfs, "-C", image_, "8192"}, kProgramSeconds);
    if (made.exitCode != 0) return notMounted("mkfs.vfat failed: " + made.errors);
    std::filesystem::create_directory(folder_);
    // rw+ makes fusefat writable; it mounts read-only without it. It then
    // detaches and serves the mount from the background.
    ProcessResult started = runProcess({fusefat, "-o", "rw+", image_, folder_}, kProgramSeconds);
    // Whatever fusefat reported, a mount that is there gets unmounted.
    mounted_ = isMountPoint();
    // fusefat tells about the image first; the reason for a failure comes last.
    if (!mounted_) return notMounted("fusefat could not mount the image: " + lastLine(started.errors));
  }

  void unmount() {
    if (!mounted_) return;
    const std::string umount = findProgram("umount");
    if (runProcess({umount, folder_}, kProgramSeconds).exitCode == 0) return;
    // Busy or a daemon that stopped answering: detach it all the same.
    runProcess({umount, "-l", folder_}, kProgramSeconds);
  }

  // The folder is on another device than the folder holding it.
  bool isMountPoint() const {
    std::optional<FileIdentity> self = fileIdentityOf(folder_);
    std::optional<FileIdentity> parent = fileIdentityOf(std::filesystem::path(folder_).parent_path().string());
    return self && parent && self->device != parent->device;
  }

  void notMounted(const std::string& why) { whyNot_ = why; }

  static std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text.substr(text.rfind('\n') + 1);
  }

  std::string image_;
  std::string folder_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace gm::test
