/*
 * Follows five settings from the file to the controls and back through LoadSettings and
 * SaveSettings. SettingsFixture does this on real files: load starts from default controls, a test
 * may change them, save writes them, and the stored bytes are compared. The last test puts
 * FailingProfile in the file's place to see the order of calls and what one failing key does to
 * the others.
 */
#include "settings/sheet_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/error.h"
#include "settings/fakes.h"
#include "settings/ini_profile_file.h"
#include "settings/ini_text.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace gm::settings {
namespace {

namespace fs = std::filesystem;

// The program folder and the per-user store both lie in the test's folder.
struct SettingsFixture : ::testing::Test {
  test::TempDir dir;
  test::FaultyFileSystem files;
  std::string ini = dir / "gridmorph.ini";

  // Made anew for each load and save, so nothing but the disk carries values from one to the
  // other.
  IniProfileFile profile() {
    return IniProfileFile(files, test::fakeEnvironment({{"XDG_CONFIG_HOME", dir / "config"}, {"HOME", dir / "home"}}));
  }
  // A start: fresh default controls, then LoadSettings.
  test::FakeSettingsControls load() {
    test::FakeSettingsControls controls;
    auto p = profile();
    LoadSettings(p, ini, controls);
    return controls;
  }
  void save(test::FakeSettingsControls& controls) {
    auto p = profile();
    SaveSettings(p, ini, controls);
  }
  // The five stored values as text, "-" for a missing key.
  static std::string stored(const std::string& bytes) {
    std::string out;
    for (const SettingKey& key : kSettingKeys) {
      auto v = findIniValue(bytes, "Settings", key.name);
      out += std::string(out.empty() ? "" : " ") + (v ? std::string(*v) : "-");
    }
    return out;
  }
};

TEST_F(SettingsFixture, StoredFilesGiveTheseControlsAndAreSavedBackSo) {
  // A check takes 0, 1 or 2; 5, -1 and 65536 leave the default 1, which the save then stores over
  // the refused value. A number ends at the first character that is no digit, so 12abc becomes 12.
  // Beyond 32 bits the low ones remain: 99999999999 - 23 * 4294967296 = 1215752191.
  struct Case {
    const char* label;
    const char* file;  // nullptr: no file
    const char* loaded;
    const char* saved;
  } cases[] = {
      {"no file", nullptr, "1 1 1 | 0 0", "1 1 1 0 0"},
      {"only Row", "[Settings]\r\nRow=4\r\n", "1 1 1 | 4 0", "1 1 1 4 0"},
      {"other case", "[sETTINGS]\r\nautofit=0\r\nROW=2\r\nCoL=3\r\n", "0 1 1 | 2 3", "0 1 1 2 3"},
      {"AutoFilter=0", "[Settings]\r\nAutoFilter=0\r\n", "1 0 1 | 0 0", "1 0 1 0 0"},
      {"AutoFit=2 (greyed)", "[Settings]\r\nAutoFit=2\r\n", "2 1 1 | 0 0", "2 1 1 0 0"},
      {"FreezePanes=5 refused", "[Settings]\r\nFreezePanes=5\r\n", "1 1 1 | 0 0", "1 1 1 0 0"},
      {"check -1 refused", "[Settings]\r\nAutoFit=-1\r\n", "1 1 1 | 0 0", "1 1 1 0 0"},
      {"check beyond 16 bits", "[Settings]\r\nAutoFit=65536\r\n", "1 1 1 | 0 0", "1 1 1 0 0"},
      {"Row=3", "[Settings]\r\nRow=3\r\n", "1 1 1 | 3 0", "1 1 1 3 0"},
      {"Row=-3", "[Settings]\r\nRow=-3\r\n", "1 1 1 | -3 0", "1 1 1 -3 0"},
      {"Col=12abc", "[Settings]\r\nCol=12abc\r\n", "1 1 1 | 0 12", "1 1 1 0 12"},
      {"Col= empty", "[Settings]\r\nCol=\r\n", "1 1 1 | 0 0", "1 1 1 0 0"},
      {"Row beyond 32 bits", "[Settings]\r\nRow=99999999999\r\n", "1 1 1 | 1215752191 0", "1 1 1 1215752191 0"},
      {"binary", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF[\xFE", "1 1 1 | 0 0", "1 1 1 0 0"},
  };
  for (const Case& c : cases) {
    fs::remove(ini);
    if (c.file) dir.write("gridmorph.ini", c.file);
    test::FakeSettingsControls controls = load();
    EXPECT_EQ(controls.summary(), c.loaded) << c.label;
    save(controls);
    EXPECT_EQ(stored(test::TempDir::read(ini)), c.saved) << c.label;
  }
}

TEST_F(SettingsFixture, ANewFileHoldsTheHeaderAndTheFiveKeysInOrder) {
  test::FakeSettingsControls controls;
  controls.checks[1] = 0;
  controls.texts[0] = "5";
  save(controls);
  EXPECT_EQ(test::TempDir::read(ini), "[Settings]\r\nAutoFit=1\r\nAutoFilter=0\r\nFreezePanes=1\r\nRow=5\r\nCol=0\r\n");
}

TEST_F(SettingsFixture, OtherSectionsAndKeysSurviveASave) {
  // The bytes after Note= are not valid UTF-8 although the file starts with its byte order mark,
  // so they have to be copied untouched.
  std::string before =
      "\xEF\xBB\xBF; gridmorph\n[Window]\nLeft=10\n\n[Settings]\nAutoFit=1\nNote=\x93\xFA\x96\x7B\n"
      "Row=1\n\n[Recent]\r\nFile1=C:\\data\\list.csv\r\n";
  dir.write("gridmorph.ini", before);
  test::FakeSettingsControls controls = load();
  controls.texts[0] = "7";
  save(controls);
  // AutoFit=1 is unchanged and keeps its LF; Row is replaced where it stands and gets CRLF. The
  // three missing keys go after the section's last key, before the blank line, in the order they
  // are saved.
  EXPECT_EQ(test::TempDir::read(ini),
            "\xEF\xBB\xBF; gridmorph\n[Window]\nLeft=10\n\n[Settings]\nAutoFit=1\n"
            "Note=\x93\xFA\x96\x7B\nRow=7\r\nAutoFilter=1\r\nFreezePanes=1\r\nCol=0\r\n\n"
            "[Recent]\r\nFile1=C:\\data\\list.csv\r\n");
}

TEST_F(SettingsFixture, TypedTextIsSavedAsTypedAndReadBackAsItsNumber) {
  test::FakeSettingsControls controls;
  controls.texts[0] = "";
  controls.texts[1] = " 12abc";
  save(controls);
  EXPECT_EQ(test::TempDir::read(ini),
            "[Settings]\r\nAutoFit=1\r\nAutoFilter=1\r\nFreezePanes=1\r\nRow=\r\nCol= 12abc\r\n");
  // The empty Row gives its default 0. For Col the leading blank is skipped and reading stops at
  // the letter a, which gives 12.
  EXPECT_EQ(load().summary(), "1 1 1 | 0 12");
}

TEST_F(SettingsFixture, AMissingFolderChangesNothingAndRaisesNothing) {
  ini = dir / "missing/gridmorph.ini";
  test::FakeSettingsControls controls = load();
  EXPECT_EQ(controls.summary(), "1 1 1 | 0 0");
  controls.texts[0] = "4";
  // The write fails because its folder is missing; SaveSettings keeps that error from its caller.
  EXPECT_NO_THROW(save(controls));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_FALSE(fs::exists(dir / "config"));
}

TEST_F(SettingsFixture, AnUnwritableProgramFolderKeepsTheSettingsPerUser) {
#ifdef _WIN32
  GTEST_SKIP() << "the XDG copy; profile_file_test carries a file into Windows' copy in APPDATA";
#endif
  // This marks the folder for calls made through files; dir.write on the next line still reaches
  // the disk.
  files.unwritable.insert(dir.path());
  dir.write("gridmorph.ini", "[Settings]\r\nRow=2\r\n");
  test::FakeSettingsControls controls = load();
  EXPECT_EQ(controls.summary(), "1 1 1 | 2 0");
  controls.checks[2] = 0;
  controls.texts[1] = "6";
  save(controls);
  EXPECT_EQ(test::TempDir::read(ini), "[Settings]\r\nRow=2\r\n");
  EXPECT_EQ(stored(test::TempDir::read(dir / "config/gridmorph/gridmorph.ini")), "1 1 0 2 6");
  EXPECT_EQ(load().summary(), "1 1 0 | 2 6");
}

// A profile file that fails for one key and logs every call.
class FailingProfile : public ProfileFile {
 public:
  std::string failingKey;
  std::vector<std::string> calls;

  int32_t getInt(const std::string&, const std::string& key, int32_t defaultValue, const std::string&) override {
    // Logged before the throw, so that a failing call shows in calls too.
    calls.push_back(key);
    if (key == failingKey) throw Error(err::kPathFileAccess);
    if (key == "AutoFit") return 70000;  // beyond 16 bits
    // The default tells the kinds apart: checks ask with 1 and get 0, while Row asks with 0 and
    // gets 8. Each answer differs from the default, so a value that was taken shows.
    return key == "Col" ? -5 : defaultValue == 1 ? 0 : 8;
  }
  void writeString(const std::string&, const std::string& key, const std::string& value, const std::string&) override {
    calls.push_back(key + "=" + value);
    if (key == failingKey) throw Error(err::kDiskFull);
  }
};

TEST(SettingsSteps, EachKeyStandsAloneInTableOrder) {
  FailingProfile profile;
  profile.failingKey = "FreezePanes";
  test::FakeSettingsControls controls;
  controls.texts[1] = "x";
  LoadSettings(profile, "ignored", controls);
  // AutoFit's 70000 is refused and FreezePanes throws, so both keep 1. The keys after the failed
  // one are still read, and Col's x is overwritten.
  EXPECT_EQ(controls.summary(), "1 0 1 | 8 -5");

  profile.failingKey = "AutoFilter";
  SaveSettings(profile, "ignored", controls);
  // Five reads, then five writes: the failed AutoFilter stops none of the keys after it.
  EXPECT_EQ(profile.calls, (std::vector<std::string>{"AutoFit", "AutoFilter", "FreezePanes", "Row", "Col", "AutoFit=1",
                                                     "AutoFilter=0", "FreezePanes=1", "Row=8", "Col=-5"}));
}

}  // namespace
}  // namespace gm::settings
