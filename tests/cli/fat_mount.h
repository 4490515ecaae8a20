// A FAT file system for a test: an image file made by mkfs.vfat, served
// read-write by fusefat (FUSE) in the foreground for as long as the object
// lives. The kernel here need not have a vfat driver; FUSE and the two
// programs do.
//
//   gm::test::TempDir dir;           // declared first: it outlives the mount
//   gm::test::FatMount fat(dir);
//   if (!fat.mounted()) GTEST_SKIP() << fat.whyNot();
//   ProcessResult r = fat.run({program, fat.folder() + "/list.csv"}, 30);
//   EXPECT_FALSE(r.timedOut) << fat.whyNot();
//
// Every program runs with a time limit. A program waiting on fusefat cannot
// be killed (the kernel holds it until the daemon answers), so run() stops
// the daemon itself when the program outlives its limit, and the destructor
// unmounts and stops it whatever state it is in: no mount outlives the test
// and the temporary folder can be removed below it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/platform/file_identity.h"
#include "support/platform/file_modes.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace gm::test {

class FatMount {
 public:
  explicit FatMount(const TempDir& dir) : image_(dir / "fat.img"), folder_(dir / "fat"), log_(dir / "fusefat.log") {
    mount();
  }
  ~FatMount() { unmount(); }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  bool mounted() const { return mounted_; }
  // Why it could not be mounted, or why the daemon was stopped.
  const std::string& whyNot() const { return whyNot_; }
  // The mounted file system's root folder.
  const std::string& folder() const { return folder_; }
  const std::string& image() const { return image_; }

  // runProcess, except that a program still there kGraceSeconds after its
  // limit is held by the daemon: the daemon is stopped (which frees the
  // program) and the mount is of no more use.
  ProcessResult run(const std::vector<std::string>& args, int timeoutSeconds,
                    const std::vector<std::string>& env = {}) {
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog([&] {
      std::unique_lock<std::mutex> lock(m);
      if (done.wait_for(lock, std::chrono::seconds(timeoutSeconds + kGraceSeconds), [&] { return finished; })) return;
      stopDaemon(args[0] + " was still waiting on fusefat " + std::to_string(kGraceSeconds) +
                 " s after its limit: the daemon was stopped");
    });
    ProcessResult result = runProcess(args, timeoutSeconds, env);
    {
      std::lock_guard<std::mutex> lock(m);
      finished = true;
    }
    done.notify_one();
    watchdog.join();
    return result;
  }

  // Unmounts (lazily if a plain unmount does not succeed) and stops the
  // daemon, so that the image can be read. Also done by the destructor.
  void unmount() {
    if (!mounted_) return;
    mounted_ = false;
    const std::string umount = findProgram("umount");
    if (runProcess({umount, folder_}, kProgramSeconds).exitCode != 0)
      runProcess({umount, "-l", folder_}, kProgramSeconds);
    // Unmounted, the daemon ends by itself once it has written the image.
    for (int waited = 0; waited < kProgramSeconds * 10 && daemonRunning(); ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stopDaemon("");
  }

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
  static constexpr int kGraceSeconds = 5;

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
    // rw+ makes fusefat writable; it mounts read-only without it. -f keeps
    // it in the foreground, a child of this process that can be stopped.
    daemon_.emplace(std::vector<std::string>{fusefat, "-f", "-o", "rw+", image_, folder_}, log_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kProgramSeconds);
    while (!isMountPoint() && daemonRunning() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Whatever fusefat reported, a mount that is there gets unmounted.
    mounted_ = isMountPoint();
    if (!mounted_) {
      stopDaemon("");
      // fusefat tells about the image first; the reason for a failure comes last.
      notMounted("fusefat could not mount the image: " + lastLine(TempDir::read(log_)));
    }
  }

  bool daemonRunning() {
    std::lock_guard<std::mutex> lock(daemonMutex_);
    return daemon_ && daemon_->running();
  }

  void stopDaemon(const std::string& why) {
    std::lock_guard<std::mutex> lock(daemonMutex_);
    if (!daemon_ || !daemon_->started()) return;
    if (!why.empty() && daemon_->running()) whyNot_ = why;
    daemon_->stop();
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
  std::string log_;
  std::mutex daemonMutex_;
  std::optional<BackgroundProcess> daemon_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace gm::test
