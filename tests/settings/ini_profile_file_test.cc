/*
 * Runs IniProfileFile against real files in a temporary folder and checks what happens to the file
 * as a whole: its permissions, identity, links and odd contents. Each test gets its own fixture,
 * so no file passes from one test to the next. A test prepares a file, calls writeString or
 * getInt, then looks at the bytes and the folder's entries without going through the profile.
 */
#include "settings/ini_profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "settings/fakes.h"
#include "support/faulty_file_system.h"
#include "support/file_permissions.h"
#include "support/platform/file_identity.h"
#include "support/platform/file_modes.h"
#include "support/temp_dir.h"

namespace gm::settings {
namespace {

namespace fs = std::filesystem;

// Members are built in the order they are declared, so dir has to stay first: profile and ini take
// their paths from it, and profile is handed files.
struct ProfileFixture : ::testing::Test {
  test::TempDir dir;
  test::FaultyFileSystem files;
  IniProfileFile profile{files, test::fakeEnvironment({{"XDG_CONFIG_HOME", dir / "config"}})};
  std::string ini = dir / "gridmorph.ini";

  unsigned modeOf(const std::string& path) { return test::permissionBitsOf(path); }
  // Two empty optionals compare equal, so a missing file could pass for an unchanged one. The
  // expectation here fails the test in that case.
  std::optional<test::FileIdentity> identityOf(const std::string& path) {
    std::optional<test::FileIdentity> id = test::fileIdentityOf(path);
    EXPECT_TRUE(id) << path;
    return id;
  }
  // Everything in the folder, so that a left-over temporary file shows.
  static std::vector<std::string> entries(const std::string& folder) { return test::TempDir::entriesOf(folder); }
  // Gives the number of the Error a write throws, or 0 when it throws none. Another kind of
  // exception passes through and fails the test.
  int errorNumberOfWrite(const std::string& path, const std::string& value = "1") {
    try {
      profile.writeString("Settings", "Row", value, path);
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_F(ProfileFixture, ANewFileIsCreatedWithTheUmasksPermissions) {
  unsigned mask = test::fileCreationMask();
  EXPECT_EQ(profile.getInt("Settings", "Row", -9, ini), -9);
  profile.writeString("Settings", "Row", "3", ini);
  EXPECT_EQ(test::TempDir::read(ini), "[Settings]\r\nRow=3\r\n");
  // With a mask of 022, for example, this is 0666 & ~022 = 0644.
  EXPECT_EQ(modeOf(ini), 0666 & ~mask);
  EXPECT_EQ(profile.getInt("SETTINGS", "row", -9, ini), 3);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"gridmorph.ini"});
}

TEST_F(ProfileFixture, AWriteReplacesTheFileAndKeepsItsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits are POSIX's (win32_open_files_test checks what Windows keeps)";
#endif
  dir.write("gridmorph.ini", "[A]\nx=1\n[Settings]\nRow=1\n");
  // Under a common mask of 022 a new file would get 0644, so 0640 shows that the mode was taken
  // over from the old file.
  fs::permissions(ini, fs::perms(0640));
  std::optional<test::FileIdentity> before = identityOf(ini);
  profile.writeString("Settings", "Row", "2", ini);
  EXPECT_EQ(test::TempDir::read(ini), "[A]\nx=1\n[Settings]\nRow=2\r\n");
  EXPECT_EQ(modeOf(ini), 0640u);
  // A new file renamed over the old one, never the old one rewritten in place.
  EXPECT_NE(identityOf(ini), before);
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"gridmorph.ini"});
}

TEST_F(ProfileFixture, AWriteThatChangesNothingLeavesTheFileAlone) {
  dir.write("gridmorph.ini", "[Settings]\r\nRow=2\r\n");
  std::optional<test::FileIdentity> before = identityOf(ini);
  profile.writeString("Settings", "Row", "2", ini);
  EXPECT_EQ(identityOf(ini), before);
}

// A missing folder is one of profile_file_test's cases, for every implementation.
TEST_F(ProfileFixture, FailedWritesLeaveEverythingAsItWas) {
  dir.write("gridmorph.ini", "[Settings]\r\nRow=1\r\n");
  // The folder itself stays writable, so on POSIX a rename over the file could succeed; the
  // refusal has to come from the file's own mode.
  fs::permissions(ini, fs::perms(0444));
  EXPECT_EQ(errorNumberOfWrite(ini, "2"), err::kPermissionDenied);
  EXPECT_EQ(test::TempDir::read(ini), "[Settings]\r\nRow=1\r\n");

  fs::create_directory(dir / "folder.ini");
  EXPECT_NE(errorNumberOfWrite(dir / "folder.ini"), 0);
  EXPECT_EQ(profile.getInt("Settings", "Row", 7, dir / "folder.ini"), 7);
  EXPECT_TRUE(fs::is_directory(dir / "folder.ini"));

#ifdef _WIN32  // Windows' file systems hold no named pipes
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"folder.ini", "gridmorph.ini"}));
#else
  // Reading a pipe would wait for a writer forever.
  ASSERT_TRUE(test::makeNamedPipe(dir / "pipe.ini", 0600));
  EXPECT_EQ(profile.getInt("Settings", "Row", 7, dir / "pipe.ini"), 7);
  EXPECT_NE(errorNumberOfWrite(dir / "pipe.ini"), 0);
  // A rename over the pipe would have left a regular file here.
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.ini"));

  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"folder.ini", "gridmorph.ini", "pipe.ini"}));
#endif
}

TEST_F(ProfileFixture, ALinkedSettingsFileIsWrittenWhereItPoints) {
#ifdef _WIN32
  GTEST_SKIP() << "mingw's std::filesystem makes no symbolic links";
#endif
  fs::create_directories(dir / "real/deeper");
  std::string target = dir.write("real/deeper/mine.ini", "[Other]\r\nk=v\r\n");
  fs::create_directory(dir / "program");
  // A relative link to a link: both are followed.
  fs::create_symlink("../real/deeper/mine.ini", dir / "program/step.ini");
  // Relative links count from the folder that holds them: gridmorph.ini leads to program/step.ini,
  // and that to real/deeper/mine.ini.
  fs::create_symlink("step.ini", dir / "program/gridmorph.ini");
  std::string linked = dir / "program/gridmorph.ini";

  profile.writeString("Settings", "Row", "5", linked);
  // Renaming a new file over the link's own path would turn the link into a plain file and leave
  // the target unchanged.
  EXPECT_TRUE(fs::is_symlink(linked));
  EXPECT_EQ(test::TempDir::read(target), "[Other]\r\nk=v\r\n[Settings]\r\nRow=5\r\n");
  EXPECT_EQ(profile.getInt("Settings", "Row", 0, linked), 5);
  EXPECT_EQ(entries(dir / "real/deeper"), std::vector<std::string>{"mine.ini"});
  EXPECT_EQ(entries(dir / "program"), (std::vector<std::string>{"gridmorph.ini", "step.ini"}));

  // A link to a file not yet there creates that file.
  fs::create_symlink(dir / "real/new.ini", dir / "program/dangling.ini");
  profile.writeString("Settings", "Row", "6", dir / "program/dangling.ini");
  EXPECT_EQ(test::TempDir::read(dir / "real/new.ini"), "[Settings]\r\nRow=6\r\n");
}

TEST_F(ProfileFixture, OddFilesReadAsTheirFirstMatchingKeyOrTheDefault) {
  // The first match wins at both levels: with Row=4, then a second [Settings] holding Row=5 and
  // Row=6, the answer is 4. A value that is blank or an empty pair of quotes gives the default -1,
  // not 0.
  struct Case {
    std::string bytes;
    int32_t row;
  } cases[] = {
      {"", -1},
      {std::string("\0\xFF\xFE\x01\x80[\x1A", 7), -1},
      {"\xFF\xFE[\0S\0", -1},  // UTF-16 "[S"
      {"[Settings]", -1},
      {"[Settings]\nRow=4", 4},
      {"\xEF\xBB\xBF[Settings]\r\nRow=4\r\n", 4},
      {"[Settings]\r\nRow=4\r\n[Settings]\r\nRow=5\r\nRow=6\r\n", 4},
      {"[Settings]\r\nRow=   \r\n", -1},
      {"[Settings]\r\nRow=\"\"\r\n", -1},
  };
  for (const Case& c : cases) {
    dir.write("gridmorph.ini", c.bytes);
    EXPECT_EQ(profile.getInt("Settings", "Row", -1, ini), c.row) << "file: \"" << c.bytes << "\"";
  }
}

}  // namespace
}  // namespace gm::settings
