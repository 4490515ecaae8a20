/*
 * Checks where the per-user copy of a settings file lies and when IniProfileFile uses it in place
 * of the file it is asked for. The table tests give userCopyPath made-up environments, one table
 * for each platform. The fixture tests go through IniProfileFile over real files in a temporary
 * folder, while a FaultyFileSystem says which folders are unwritable. Each step builds a new
 * IniProfileFile, so what one step hands to the next goes through the files on disk.
 */
#include "settings/user_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "settings/fakes.h"
#include "settings/ini_profile_file.h"
#include "support/faulty_file_system.h"
#include "support/file_permissions.h"
#include "support/temp_dir.h"

namespace gm::settings {
namespace {

namespace fs = std::filesystem;

// XDG_CONFIG_HOME wins only when it is an absolute path. Empty or relative ("cfg"), it counts as
// unset and HOME/.config takes over; HOME must be absolute too, or there is no path at all.
TEST(UserCopyPath, FollowsTheXdgRules) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps the copy in APPDATA (WindowsUsesTheApplicationData)";
#endif
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> path;
  } cases[] = {
      {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/u"}}, "/x/cfg/gridmorph/gridmorph.ini"},
      {{{"HOME", "/home/u"}}, "/home/u/.config/gridmorph/gridmorph.ini"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/gridmorph/gridmorph.ini"},
      {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}}, "/home/u/.config/gridmorph/gridmorph.ini"},
      {{{"HOME", ""}}, std::nullopt},
      {{{"HOME", "relative"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string label;
    // One loop checks all the cases, so the label is what tells which environment failed.
    for (const auto& [name, value] : c.env) label += name + "=" + value + " ";
    EXPECT_EQ(userCopyPath(test::fakeEnvironment(c.env), "gridmorph.ini"), c.path) << label;
  }
}

// APPDATA alone decides here: when it is empty, a usable XDG_CONFIG_HOME does not step in. A
// network path counts as absolute.
TEST(UserCopyPath, WindowsUsesTheApplicationData) {
#ifndef _WIN32
  GTEST_SKIP() << "Linux follows the XDG rules (FollowsTheXdgRules)";
#endif
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> path;
  } cases[] = {
      {{{"APPDATA", "C:\\Users\\u\\AppData\\Roaming"}, {"HOME", "/c/Users/u"}},
       "C:\\Users\\u\\AppData\\Roaming\\gridmorph\\gridmorph.ini"},
      {{{"APPDATA", "\\\\server\\users\\u"}}, "\\\\server\\users\\u\\gridmorph\\gridmorph.ini"},
      {{{"APPDATA", "\\Users\\u"}}, std::nullopt},  // no drive: not a folder of its own
      {{{"APPDATA", "Roaming"}}, std::nullopt},
      {{{"APPDATA", ""}, {"XDG_CONFIG_HOME", "C:\\cfg"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& [name, value] : c.env) label += name + "=" + value + " ";
    EXPECT_EQ(userCopyPath(test::fakeEnvironment(c.env), "gridmorph.ini"), c.path) << label;
  }
}

// The program's folder holds a settings file but says it cannot be written.
struct UserStoreFixture : ::testing::Test {
  test::TempDir dir;
  test::FaultyFileSystem files;
  std::string program = dir / "program";
  std::string ini = program + "/gridmorph.ini";
  std::string copy = dir / "home/.config/gridmorph/gridmorph.ini";

  UserStoreFixture() {
    fs::create_directories(program);
    // Only "home" is made, so the first redirected write has to create .config/gridmorph itself.
    fs::create_directories(dir / "home");
    // This changes only the answer of folderWritable(). The disk still takes writes, which lets
    // the tests put files into the folder directly.
    files.unwritable.insert(program);
  }
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the XDG copy; profile_file_test carries a file into Windows' copy in APPDATA";
#endif
  }
  IniProfileFile profileWith(std::map<std::string, std::string> env) {
    return IniProfileFile(files, test::fakeEnvironment(std::move(env)));
  }
  IniProfileFile profile() { return profileWith({{"HOME", dir / "home"}}); }
};

TEST_F(UserStoreFixture, TheCopyIsSeededFromTheProgramFoldersFileAndThenReadInItsPlace) {
  std::string original = "; shipped\r\n[Settings]\r\nRow=2\r\nCol=4\r\n";
  test::TempDir::writeFile(ini, original);
  // There is no copy yet, so the read falls through to the program folder's file.
  EXPECT_EQ(profile().getInt("Settings", "Row", 0, ini), 2);

  profile().writeString("Settings", "Row", "3", ini);
  EXPECT_EQ(test::TempDir::read(ini), original);
  // The whole file was carried over: the comment line and Col are kept, and only Row went from 2
  // to 3.
  EXPECT_EQ(test::TempDir::read(copy), "; shipped\r\n[Settings]\r\nRow=3\r\nCol=4\r\n");
  // The mask leaves the permission bits alone; 0700 gives access to the owner only.
  EXPECT_EQ(test::permissionBitsOf(dir / "home/.config/gridmorph") & 0777, 0700u);

  // From now on the copy is the file: the program folder's changes are not
  // seen, and the copy's own values come back.
  test::TempDir::writeFile(ini, "[Settings]\r\nRow=8\r\nCol=8\r\n");
  // 8 here would mean the program folder's file was read, 0 that the key was not found.
  EXPECT_EQ(profile().getInt("Settings", "Row", 0, ini), 3);
  EXPECT_EQ(profile().getInt("Settings", "Col", 0, ini), 4);
}

TEST_F(UserStoreFixture, WithoutAProgramFolderFileTheCopyStartsEmpty) {
  // Both variables are set, so the checks below also show that nothing went to the folder under
  // HOME.
  auto xdg = profileWith({{"XDG_CONFIG_HOME", dir / "xdg"}, {"HOME", dir / "home"}});
  xdg.writeString("Settings", "Row", "1", ini);
  EXPECT_EQ(test::TempDir::read(dir / "xdg/gridmorph/gridmorph.ini"), "[Settings]\r\nRow=1\r\n");
  EXPECT_FALSE(fs::exists(ini));
  EXPECT_FALSE(fs::exists(copy));
}

TEST_F(UserStoreFixture, NoRedirectionWhereItIsNotNeededOrNotPossible) {
  // A writable folder keeps its own file, even when a per-user copy exists.
  std::string writable = dir / "writable/gridmorph.ini";
  fs::create_directories(dir / "writable");
  fs::create_directories(dir / "home/.config/gridmorph");
  test::TempDir::writeFile(copy, "[Settings]\r\nRow=9\r\n");
  // This folder is not in files.unwritable, so the write stays there although the copy already
  // holds a Row.
  profile().writeString("Settings", "Row", "1", writable);
  EXPECT_EQ(profile().getInt("Settings", "Row", 0, writable), 1);
  EXPECT_EQ(test::TempDir::read(copy), "[Settings]\r\nRow=9\r\n");

  // A missing folder fails as it would without the store.
  EXPECT_THROW(profile().writeString("Settings", "Row", "1", dir / "gone/gridmorph.ini"), Error);
  // A folder that does not exist is not treated as an unwritable one: the copy still has its 9.
  EXPECT_EQ(test::TempDir::read(copy), "[Settings]\r\nRow=9\r\n");

  // No per-user folder known: the write fails, nothing is created.
  fs::remove_all(dir / "home/.config");
  EXPECT_THROW(profileWith({}).writeString("Settings", "Row", "1", ini), Error);
  // The folder was removed just above, so finding it here would mean the failed write had made it.
  EXPECT_FALSE(fs::exists(dir / "home/.config"));
  EXPECT_FALSE(fs::exists(ini));
}

TEST_F(UserStoreFixture, TheFolderAskedIsTheOneTheLinkedFileLiesIn) {
  // Linked from the unwritable folder to a writable one: written there.
  fs::create_directories(dir / "data");
  // The target starts empty, so the text compared below is wholly the store's.
  std::string target = dir.write("data/real.ini", "");
  fs::create_symlink(target, ini);
  profile().writeString("Settings", "Row", "1", ini);
  EXPECT_EQ(test::TempDir::read(target), "[Settings]\r\nRow=1\r\n");
  EXPECT_FALSE(fs::exists(copy));

  // Linked from a writable folder into the unwritable one: redirected.
  files.unwritable = {dir / "data"};
  // The assignment above replaced the set: the link's own folder now counts as writable and only
  // the target's is refused, yet the write goes to the copy.
  profile().writeString("Settings", "Row", "2", ini);
  EXPECT_EQ(test::TempDir::read(target), "[Settings]\r\nRow=1\r\n");
  EXPECT_EQ(test::TempDir::read(copy), "[Settings]\r\nRow=2\r\n");
}

}  // namespace
}  // namespace gm::settings
