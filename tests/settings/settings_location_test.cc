/*
 * Checks which settings file a copy of the program uses, first by asking settingsFileLocation
 * directly, then through whole runs. The direct tests lay out a fresh folder for each table row
 * and compare the path returned, with one table for Linux's rule and one for Windows'. A whole run
 * chooses the path, loads the controls and saves them again, so a value reaches the next run
 * through the disk alone.
 */
#include "settings/settings_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/path_parts.h"
#include "platform/utf8_path.h"
#include "settings/fakes.h"
#include "settings/ini_profile_file.h"
#include "settings/sheet_settings.h"
#include "support/faulty_file_system.h"
#include "support/file_permissions.h"
#include "support/temp_dir.h"

namespace gm::settings {
namespace {

namespace fs = std::filesystem;

// A gridmorph.ini beside the program, or a CMakeCache.txt in its folder or the one above, keeps
// the file there. Without such a sign the per-user folder is used or, when the environment names
// none, the program's folder again.
TEST(SettingsFileLocation, PortableAndBuildTreeCopiesKeepTheirFileInstalledOnesTheUsers) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux's rule; Windows' is AWindowsProgramKeepsItsFileBesideItWhereverItMayWrite";
#endif
  struct Case {
    const char* label;
    std::vector<std::string> files;  // made below the test's folder
    bool withEnvironment;
    std::string expected;  // below the test's folder
  } const cases[] = {
      {"installed", {}, true, "config/gridmorph/gridmorph.ini"},
      {"portable", {"prefix/bin/gridmorph.ini"}, true, "prefix/bin/gridmorph.ini"},
      {"build tree", {"prefix/bin/CMakeCache.txt"}, true, "prefix/bin/gridmorph.ini"},
      {"bin/ in a build tree", {"prefix/CMakeCache.txt"}, true, "prefix/bin/gridmorph.ini"},
      {"a CMakeCache.txt two folders up is not a build tree",
       {"CMakeCache.txt"},
       true,
       "config/gridmorph/gridmorph.ini"},
      {"a folder named CMakeCache.txt is not a build tree",
       {"prefix/bin/CMakeCache.txt/x"},
       true,
       "config/gridmorph/gridmorph.ini"},
      {"no per-user folder", {}, false, "prefix/bin/gridmorph.ini"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    fs::create_directories(dir / "prefix/bin");
    for (const std::string& file : c.files) {
      // For prefix/bin/CMakeCache.txt/x this makes a folder named CMakeCache.txt, which a check
      // for the bare name would take for a build tree.
      fs::create_directories(folderOf(dir / file));
      dir.write(file, "");
    }
    auto env = c.withEnvironment ? test::fakeEnvironment({{"XDG_CONFIG_HOME", dir / "config"}, {"HOME", dir / "home"}})
                                 : test::fakeEnvironment({});
    EXPECT_EQ(settingsFileLocation(nativeFileSystem(), env, dir / "prefix/bin"), dir / c.expected) << c.label;
  }

  // A link beside the program, even one to a file not there yet, is the
  // user's choice of file.
  test::TempDir dir;
  // elsewhere.ini is never made, so a check that follows the link would find nothing and fall back
  // to the folder under HOME.
  fs::create_symlink(dir / "elsewhere.ini", dir / "gridmorph.ini");
  EXPECT_EQ(settingsFileLocation(nativeFileSystem(), test::fakeEnvironment({{"HOME", dir / "home"}}), dir.path()),
            dir / "gridmorph.ini");
}

// An existing file beside the program wins even where the folder is unwritable. Without one, an
// unwritable folder sends the file to APPDATA, or beside the program after all when APPDATA is not
// set.
TEST(SettingsFileLocation, AWindowsProgramKeepsItsFileBesideItWhereverItMayWrite) {
#ifndef _WIN32
  GTEST_SKIP() << "Linux keeps an installed copy's settings per user (the test above)";
#endif
  struct Case {
    const char* label;
    bool withFile;
    bool writable;
    bool withEnvironment;
    std::string expected;  // below the test's folder
  } const cases[] = {
      {"a folder of the user's", false, true, true, "bin\\gridmorph.ini"},
      {"Program Files", false, false, true, "appdata\\gridmorph\\gridmorph.ini"},
      {"Program Files with a file shipped beside", true, false, true, "bin\\gridmorph.ini"},
      {"Program Files without APPDATA", false, false, false, "bin\\gridmorph.ini"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    fs::create_directories(utf8Path(dir / "bin"));
    if (c.withFile) dir.write("bin/gridmorph.ini", "");
    test::FaultyFileSystem files;
    if (!c.writable) files.unwritable.insert(dir / "bin");
    auto env = c.withEnvironment ? test::fakeEnvironment({{"APPDATA", dir / "appdata"}}) : test::fakeEnvironment({});
    EXPECT_EQ(settingsFileLocation(files, env, dir / "bin"), dir / c.expected) << c.label;
  }
}

// Whole runs: the location chosen at start-up, the settings loaded and then
// saved at the close. The program's folder may be made unwritable.
struct RunFixture : ::testing::Test {
  test::TempDir dir;
  test::FaultyFileSystem files;
  std::string program = dir / "bin";
  std::string old = program + "/gridmorph.ini";
  std::string copy = dir / "home/.config/gridmorph/gridmorph.ini";

  // home/.config is not made here, so a test can tell whether a run created it and with which
  // permissions.
  RunFixture() {
    fs::create_directories(program);
    fs::create_directories(dir / "home");
  }
  // One run that changes Row to `row` (the controls' values otherwise as
  // loaded); gives what the run loaded.
  std::string run(const char* row = nullptr) {
    IniProfileFile profile(files, test::fakeEnvironment({{"HOME", dir / "home"}}));
    std::string iniPath = profile.settingsFileFor(program);
    test::FakeSettingsControls controls;
    LoadSettings(profile, iniPath, controls);
    // Taken before Row is changed, so the result shows what this run loaded and not what it saves.
    std::string loaded = controls.summary();
    if (row) controls.texts[0] = row;
    SaveSettings(profile, iniPath, controls);
    return loaded;
  }
};

TEST_F(RunFixture, AnInstalledCopyKeepsItsSettingsInTheUsersConfigFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux's rule; Windows' is AWindowsProgramKeepsItsFileBesideItWhereverItMayWrite";
#endif
  run("4");
  EXPECT_TRUE(test::TempDir::entriesOf(program).empty()) << "nothing beside the program";
  EXPECT_EQ(test::TempDir::read(copy),
            "[Settings]\r\nAutoFit=1\r\nAutoFilter=1\r\nFreezePanes=1\r\nRow=4\r\nCol=0\r\n");
  // A plain mkdir under a mask of 022 would give 0755; both new folders have to be closed to other
  // users.
  EXPECT_EQ(test::permissionBitsOf(dir / "home/.config") & 0777, 0700u);
  EXPECT_EQ(test::permissionBitsOf(dir / "home/.config/gridmorph") & 0777, 0700u);
  EXPECT_EQ(run(), "1 1 1 | 4 0");
}

TEST_F(RunFixture, AnOldFileInAProtectedFolderIsCarriedOverOnceAndLeftAlone) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG copy; profile_file_test carries a file into Windows' copy in APPDATA";
#endif
  // The first line tells a byte-for-byte copy from a file built out of the five values, which
  // would lack it.
  const std::string oldBytes =
      "; by an earlier version\r\n[Settings]\r\nAutoFit=0\r\nAutoFilter=1\r\nFreezePanes=1\r\nRow=2\r\nCol=0\r\n";
  test::TempDir::writeFile(old, oldBytes);
  files.unwritable.insert(program);

  // Saved unchanged, it still starts the user's file.
  EXPECT_EQ(run(), "0 1 1 | 2 0");
  EXPECT_EQ(test::TempDir::read(copy), oldBytes);
  EXPECT_EQ(test::TempDir::read(old), oldBytes);

  // From then on the old file is not read.
  test::TempDir::writeFile(old, "[Settings]\r\nRow=9\r\n");
  // The old file now says Row=9, but the run loads 2 from the copy, and AutoFit=0 comes from there
  // too. The 3 it saves is what the next run loads.
  EXPECT_EQ(run("3"), "0 1 1 | 2 0");
  EXPECT_EQ(run(), "0 1 1 | 3 0");
  EXPECT_EQ(test::TempDir::read(old), "[Settings]\r\nRow=9\r\n");
}

TEST_F(RunFixture, AFileBesideAWritableProgramIsAPortableCopysOwn) {
  test::TempDir::writeFile(old, "[Settings]\r\nRow=2\r\n");
  EXPECT_EQ(run("5"), "1 1 1 | 2 0");
  EXPECT_EQ(run(), "1 1 1 | 5 0");
  // Had either run saved to the per-user location, this folder would exist now.
  EXPECT_FALSE(fs::exists(dir / "home/.config"));
}

}  // namespace
}  // namespace gm::settings
