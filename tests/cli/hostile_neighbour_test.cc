// Two users of one machine, one of them hostile, in folders both may write
// (a shared project folder, a sticky temporary folder): whatever the
// neighbour plants, the other user's conversion removes nothing it did not
// make. The users are throw-away ids without accounts, which only root can
// act as (setpriv): elsewhere the tests are skipped and say why.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/run_record.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

namespace fsys = std::filesystem;

const char* const kSetpriv = "/usr/bin/setpriv";

class HostileNeighbour : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two users needs root";
    if (::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "setpriv (util-linux) is not installed";
    std::random_device random;
    victim = 60000 + random() % 2000;
    neighbour = victim + 2000;
    fsys::permissions(dir.path(), fsys::perms::owner_all | fsys::perms::group_exec | fsys::perms::others_exec);
    victimHome = folderOf(victim, "victim");
    neighbourHome = folderOf(neighbour, "neighbour");
    // Through a shell, as the tests start it too: setpriv itself may reach a
    // program that the user's own processes cannot (a build below /root).
    ProcessResult probe = as(victim, {"/bin/sh", "-c", "\"$0\" --version", GM_CONVERT_PROGRAM});
    if (probe.exitCode != 0)
      GTEST_SKIP() << "the program cannot be run by another user from where it was built: " << probe.errors;
  }

  // A folder of the user's own (0700), or one all may write in (mode `mode`).
  std::string folderOf(uid_t owner, const std::string& name, unsigned mode = 0700) {
    std::string path = dir / name;
    fsys::create_directories(path);
    own(path, owner);
    ::chmod(path.c_str(), mode);
    return path;
  }
  std::string fileOf(uid_t owner, const std::string& path, const std::string& bytes) {
    TempDir::writeFile(path, bytes);
    own(path, owner);
    return path;
  }
  void linkOf(uid_t owner, const std::string& target, const std::string& path) {
    fsys::create_symlink(target, path);
    own(path, owner);
  }
  static void own(const std::string& path, uid_t owner) { ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path; }

  // Runs `args` as `user`, with a home, a cache and a temporary folder of
  // that user's choosing.
  ProcessResult as(uid_t user, const std::vector<std::string>& args, const std::string& tmp = "/tmp") {
    std::vector<std::string> command = {kSetpriv, "--reuid=" + std::to_string(user), "--regid=" + std::to_string(user),
                                        "--clear-groups", "--"};
    command.insert(command.end(), args.begin(), args.end());
    std::string home = user == victim ? victimHome : neighbourHome;
    return runProcess(command, 60, {"HOME=" + home, "XDG_CACHE_HOME=" + cache(user), "TMPDIR=" + tmp, "LANG=C"});
  }
  std::string cache(uid_t user) { return (user == victim ? victimHome : neighbourHome) + "/.cache"; }

  TempDir dir;
  uid_t victim = 0, neighbour = 0;
  std::string victimHome, neighbourHome;
};

// The neighbour plants, in a shared folder, what the program once read as a
// stopped run's list of its files (naming the victim's input, its workbook,
// and files reached through ".." and through a link into the victim's
// private folder), and a forged record in a record folder of its own making
// where the victim's cache would have it.
TEST_F(HostileNeighbour, WhatItPlantsInASharedFolderRemovesNothing) {
  for (unsigned mode : {01777u, 0777u}) {  // sticky, as /tmp; or a plain group share
    SCOPED_TRACE(mode);
    const std::string shared = folderOf(victim, "shared", mode);
    const std::string privateFolder = folderOf(victim, "victim/private");
    const std::string secret = fileOf(victim, privateFolder + "/secret.txt", "the victim's secret");
    const std::string input = fileOf(victim, shared + "/data.csv", "code,name\n007,Tokyo\n");
    const std::string report = fileOf(victim, shared + "/report.xls", "the victim's report");
    linkOf(neighbour, privateFolder, shared + "/link");
    fileOf(neighbour, shared + "/.gridmorph-0000fffe.run",
           "-1 -1 data.csv\n-1 -1 report.xls\n-1 -1 ../victim/private/secret.txt\n-1 -1 link/secret.txt\n");
    linkOf(neighbour, secret, shared + "/.gridmorph-0000fffe-0000.tmp");
    // Anyone may read a file's identity: the forged record names the
    // victim's files exactly, but lies in a folder the neighbour made.
    const std::string forged = cache(victim) + "/gridmorph/runs";
    fsys::create_directories(forged);
    RunRecord planted{forged, RunRecord::thisMachine(), 0xfffe};
    planted.noteMade(input, MadeKind::kCopy);
    planted.noteMade(report, MadeKind::kCopy);
    planted.noteMade(secret, MadeKind::kCopy);
    for (const auto& entry : fsys::recursive_directory_iterator(victimHome + "/.cache")) {
      own(entry.path(), neighbour);
      ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    }
    own(victimHome + "/.cache", neighbour);

    ProcessResult run = as(victim, {GM_CONVERT_PROGRAM, input});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(TempDir::read(input), "code,name\n007,Tokyo\n");
    EXPECT_EQ(TempDir::read(report), "the victim's report");
    EXPECT_EQ(TempDir::read(secret), "the victim's secret");
    EXPECT_TRUE(fsys::is_symlink(shared + "/.gridmorph-0000fffe-0000.tmp"));
    EXPECT_TRUE(fsys::exists(shared + "/.gridmorph-0000fffe.run"));
    EXPECT_TRUE(fsys::exists(shared + "/data.xls"));
    EXPECT_EQ(run.errors.find("Removed"), std::string::npos) << run.errors;
    fsys::remove_all(shared);
    fsys::remove_all(victimHome + "/.cache");
    fsys::remove_all(privateFolder);
  }
}

// The neighbour plants links to the victim's documents in the shared
// temporary folder, under every name a private folder of a run could once
// have had: a conversion from standard input, and one from a folder the
// victim may not write (whose working copy goes to a private folder), leave
// the documents and the links alone.
TEST_F(HostileNeighbour, LinksPlantedInTheTemporaryFolderAreNeverFollowed) {
  const std::string tmp = folderOf(0, "tmp", 01777);
  const std::string documents = folderOf(victim, "victim/documents");
  const std::string letter = fileOf(victim, documents + "/letter.txt", "dear neighbour");
  const std::string readOnly = folderOf(0, "read-only", 0755);
  const std::string input = fileOf(0, readOnly + "/list.csv", "code\n007\n");
  ::chmod(input.c_str(), 0644);
  for (const char* name : {"gridmorph-0000fffe-0000", "gridmorph-0000fffe-0001", "gridmorph-XXXXXX"})
    linkOf(neighbour, documents, tmp + "/" + name);

  ProcessResult piped = as(
      victim,
      {"/bin/sh", "-c", "printf 'a,b\\n1,2\\n' | \"$0\" - \"$1\"", GM_CONVERT_PROGRAM, victimHome + "/piped.xls"}, tmp);
  EXPECT_EQ(piped.exitCode, 0) << piped.errors;
  ProcessResult copied = as(victim, {GM_CONVERT_PROGRAM, input, victimHome + "/copied.xls"}, tmp);
  EXPECT_EQ(copied.exitCode, 0) << copied.errors;

  EXPECT_EQ(TempDir::read(letter), "dear neighbour");
  EXPECT_TRUE(fsys::exists(victimHome + "/piped.xls"));
  EXPECT_TRUE(fsys::exists(victimHome + "/copied.xls"));
  // Nothing of the victim's is left in the temporary folder, and nothing
  // of the neighbour's is gone.
  EXPECT_EQ(TempDir::entriesOf(tmp),
            (std::vector<std::string>{"gridmorph-0000fffe-0000", "gridmorph-0000fffe-0001", "gridmorph-XXXXXX"}));
}

}  // namespace
}  // namespace gm::test
