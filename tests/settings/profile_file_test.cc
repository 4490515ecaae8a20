// One table of settings-file cases for every implementation of ProfileFile:
// our own reader and the system functions' route over our own rules
// everywhere, and on Windows (under Wine in CI) also the system's
// GetPrivateProfileIntA and WritePrivateProfileStringA, which must agree
// with them. The cases keep to what Windows documents of its functions
// (key=value lines under a [section] header, names matched in any letter
// case, the default for a missing file, section or key, a missing file,
// section or key created by a write into an existing folder, a Unicode file
// written in Unicode), plus the conversions every implementation makes
// itself (CP932, one line, C strings). Whole-file bytes are compared only
// for a new file: Wine rewrites the whole of an existing file when it sets
// one key, which Windows does not.
#include "settings/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "base/error.h"
#include "platform/cp932.h"
#include "platform/profile_functions.h"
#include "platform/utf8_path.h"
#include "settings/fakes.h"
#include "settings/ini_encoding.h"
#include "settings/ini_profile_file.h"
#include "settings/ini_text.h"
#include "settings/system_profile_file.h"
#include "support/faulty_file_system.h"
#include "support/temp_dir.h"

namespace gm::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Implementation {
  const char* name;
  std::unique_ptr<ProfileFile> (*make)(FileSystem& fs, Environment env);
};

// Our own rules as profile functions of one file each (the environment
// names no per-user copy to go to): the system's route taken on a system
// without functions of its own.
class OwnRulesAsProfileFunctions : public ProfileFunctions {
 public:
  int32_t readInt(const std::string& section, const std::string& key, int32_t defaultValue,
                  const std::string& path) override {
    return file_.getInt(section, key, defaultValue, path);
  }
  void writeString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& path) override {
    file_.writeString(section, key, value, path);
  }

 private:
  IniProfileFile file_{nativeFileSystem(), test::fakeEnvironment({})};
};

// Ours everywhere, and the system's route over ours; the system's own
// functions where it has them.
std::vector<Implementation> implementations() {
  std::vector<Implementation> all{
      {"OwnReader",
       [](FileSystem& fs, Environment env) -> std::unique_ptr<ProfileFile> {
         return std::make_unique<IniProfileFile>(fs, std::move(env));
       }},
      {"SystemRouteOverOwnRules",
       [](FileSystem& fs, Environment env) -> std::unique_ptr<ProfileFile> {
         static OwnRulesAsProfileFunctions functions;
         return std::make_unique<SystemProfileFile>(fs, std::move(env), functions);
       }},
  };
  if (systemProfileFunctions()) {
    all.push_back({"SystemFunctions", [](FileSystem& fs, Environment env) -> std::unique_ptr<ProfileFile> {
                     return std::make_unique<SystemProfileFile>(fs, std::move(env), *systemProfileFunctions());
                   }});
  }
  return all;
}

void PrintTo(const Implementation& implementation, std::ostream* out) { *out << implementation.name; }

constexpr int32_t kDefault = -9;

// A file as Windows Notepad saves "Unicode": a byte order mark, then
// UTF-16LE.
std::string utf16le(std::u16string_view units) {
  std::string bytes = "\xFF\xFE";
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

struct Read {
  const char* section;
  const char* key;
  int32_t expected;  // kDefault: not found
};

struct Write {
  const char* section;
  const char* key;
  std::string value;
};

// A key's text as the file holds it, found by our own INI rules in the
// file's own encoding.
struct Stored {
  const char* key;
  std::string value;  // UTF-8; the file holds its CP932 or UTF-16 form
};

struct ProfileFileCases : ::testing::TestWithParam<Implementation> {
  test::TempDir dir;
  test::FaultyFileSystem files;
  std::unique_ptr<ProfileFile> profile = GetParam().make(
      files, test::fakeEnvironment({{"XDG_CONFIG_HOME", dir / "config"}, {"APPDATA", dir / "appdata"}}));
  std::string ini = dir / "gridmorph.ini";

  void setFile(const std::optional<std::string>& bytes) {
    fs::remove(utf8Path(ini));
    if (bytes) dir.write("gridmorph.ini", *bytes);
  }
  // The value `key` of the section "Settings" holds in `bytes`, as UTF-8
  // bytes of the file's own encoding; nothing when the key is missing.
  static std::optional<std::string> storedIn(const std::string& bytes, const char* key) {
    IniText ini = decodeIniFile(bytes);
    auto value = findIniValue(ini.text, "Settings", key);
    if (!value) return std::nullopt;
    return std::string(*value);
  }
  static std::string inFileEncoding(const std::string& bytes, const std::string& utf8) {
    return textForEncoding(utf8, decodeIniFile(bytes).encoding);
  }
  int errorNumberOfWrite(const std::string& path) {
    try {
      profile->writeString("Settings", "Row", "1", path);
    } catch (const Error& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_P(ProfileFileCases, FilesGiveTheirNumbersOrTheDefault) {
  struct Case {
    const char* label;
    std::optional<std::string> file;
    Read read;
  } const cases[] = {
      {"no file", std::nullopt, {"Settings", "Row", kDefault}},
      {"empty file", "", {"Settings", "Row", kDefault}},
      {"no section", "[Other]\r\nRow=4\r\n", {"Settings", "Row", kDefault}},
      {"no key", "[Settings]\r\nCol=4\r\n", {"Settings", "Row", kDefault}},
      {"the key", "[Settings]\r\nRow=4\r\n", {"Settings", "Row", 4}},
      {"its own section's key", "[A]\r\nRow=1\r\n[Settings]\r\nRow=4\r\n[B]\r\nRow=2\r\n", {"Settings", "Row", 4}},
      {"names in the file's letter case", "[sETTINGS]\r\nrOW=4\r\n", {"Settings", "Row", 4}},
      {"names in the caller's letter case", "[Settings]\r\nRow=4\r\n", {"SETTINGS", "row", 4}},
      {"negative", "[Settings]\r\nRow=-3\r\n", {"Settings", "Row", -3}},
      {"largest", "[Settings]\r\nRow=2147483647\r\n", {"Settings", "Row", 2147483647}},
      {"smallest", "[Settings]\r\nRow=-2147483648\r\n", {"Settings", "Row", -2147483647 - 1}},
      {"CP932 around it",
       utf8ToCp932("; 設定\r\n[日本]\r\nRow=1\r\n[Settings]\r\nName=全角\r\nRow=5\r\n"),
       {"Settings", "Row", 5}},
      {"Unicode file", utf16le(u"; 設定\r\n[Settings]\r\nName=全角\r\nRow=6\r\n"), {"Settings", "Row", 6}},
  };
  for (const Case& c : cases) {
    setFile(c.file);
    EXPECT_EQ(profile->getInt(c.read.section, c.read.key, kDefault, ini), c.read.expected) << c.label;
  }
}

TEST_P(ProfileFileCases, WritesSetTheKeyAndKeepEverythingElse) {
  struct Case {
    const char* label;
    std::optional<std::string> before;
    std::vector<Write> writes;
    std::vector<Read> reads;
    std::vector<Stored> stored;
    std::optional<std::string> after;  // the whole file, for a new one
    IniEncoding encoding = IniEncoding::EightBit;
  } const cases[] = {
      {"new file",
       std::nullopt,
       {{"Settings", "Row", "3"}, {"Settings", "Col", "12"}},
       {{"Settings", "Row", 3}, {"settings", "COL", 12}},
       {},
       "[Settings]\r\nRow=3\r\nCol=12\r\n"},
      {"key replaced",
       "[A]\r\nRow=1\r\nName=x\r\n[Settings]\r\nAutoFit=0\r\nRow=1\r\nCol=2\r\n[B]\r\nRow=8\r\n",
       {{"Settings", "Row", "5"}},
       {{"Settings", "Row", 5}, {"A", "Row", 1}, {"B", "Row", 8}, {"Settings", "AutoFit", 0}, {"Settings", "Col", 2}},
       {},
       std::nullopt},
      {"key added",
       "[Settings]\r\nAutoFit=0\r\n[B]\r\nRow=8\r\n",
       {{"Settings", "Row", "4"}},
       {{"Settings", "Row", 4}, {"Settings", "AutoFit", 0}, {"B", "Row", 8}},
       {},
       std::nullopt},
      {"section added",
       "[A]\r\nRow=9\r\n",
       {{"Settings", "Row", "4"}},
       {{"Settings", "Row", 4}, {"A", "Row", 9}},
       {},
       std::nullopt},
      {"names in another letter case: the key itself changes",
       "[sETTINGS]\r\nrOW=1\r\n",
       {{"Settings", "Row", "6"}},
       {{"Settings", "Row", 6}},
       {{"Row", "6"}},
       std::nullopt},
      {"text in CP932, a character it lacks as ?",
       std::nullopt,
       {{"Settings", "Row", "全角１２"}, {"Settings", "Col", "a\U0001F600b"}},
       {},
       {{"Row", "全角１２"}, {"Col", "a?b"}},
       std::nullopt},
      {"a Unicode file stays one",
       utf16le(u"[Settings]\r\nRow=1\r\n"),
       {{"Settings", "Row", "全角"}, {"Settings", "Col", "7"}},
       {{"Settings", "Col", 7}},
       {{"Row", "全角"}},
       std::nullopt,
       IniEncoding::Utf16Le},
      {"a line break stays in its line",
       std::nullopt,
       {{"Settings", "Row", "1\r\nCol=5\nx"}},
       {{"Settings", "Col", kDefault}},
       {{"Row", "1  Col=5 x"}},
       std::nullopt},
      {"a value ends at its NUL", std::nullopt, {{"Settings", "Row", "4\0005"s}}, {}, {{"Row", "4"}}, std::nullopt},
      {"an empty value", "[Settings]\r\nRow=3\r\n", {{"Settings", "Row", ""}}, {}, {{"Row", ""}}, std::nullopt},
  };
  for (const Case& c : cases) {
    setFile(c.before);
    for (const Write& w : c.writes) profile->writeString(w.section, w.key, w.value, ini);
    std::string bytes = test::TempDir::read(ini);
    EXPECT_EQ(decodeIniFile(bytes).encoding, c.encoding) << c.label;
    for (const Read& r : c.reads)
      EXPECT_EQ(profile->getInt(r.section, r.key, kDefault, ini), r.expected) << c.label << ": " << r.key;
    for (const Stored& s : c.stored)
      EXPECT_EQ(storedIn(bytes, s.key), inFileEncoding(bytes, s.value)) << c.label << ": " << s.key;
    if (c.after) {
      EXPECT_EQ(bytes, *c.after) << c.label;
    }
  }
}

TEST_P(ProfileFileCases, AMissingFolderFailsTheWriteAndIsNotMade) {
  std::string inMissing = dir / "missing/gridmorph.ini";
  EXPECT_EQ(errorNumberOfWrite(inMissing), err::kPathNotFound);
  EXPECT_FALSE(fs::exists(utf8Path(dir / "missing")));
  EXPECT_EQ(profile->getInt("Settings", "Row", kDefault, inMissing), kDefault);
}

// Folders named in Japanese, in characters CP932 does not have, with
// blanks: the file is the one at that name, its text CP932 all the same.
TEST_P(ProfileFileCases, AnyFolderNameHoldsItsOwnFile) {
  for (const char* folder : {"設定", "Müller", "a \U0001F600 b"}) {
    fs::create_directory(utf8Path(dir / folder));
    std::string path = dir / folder + "/gridmorph.ini";
    profile->writeString("Settings", "Row", "全角", path);
    profile->writeString("Settings", "Col", "5", path);
    EXPECT_EQ(profile->getInt("Settings", "Col", kDefault, path), 5) << folder;
    std::string bytes = test::TempDir::read(path);
    EXPECT_EQ(storedIn(bytes, "Row"), utf8ToCp932("全角")) << folder;
    EXPECT_EQ(std::distance(fs::directory_iterator(utf8Path(dir / folder)), {}), 1) << folder;
  }
  EXPECT_FALSE(fs::exists(utf8Path(ini)));
}

// The program's folder cannot be written: its file is read until the
// first write, which starts the per-user copy from it and changes that.
TEST_P(ProfileFileCases, AnUnwritableFoldersFileIsCarriedIntoTheUsersCopy) {
  fs::create_directories(utf8Path(dir / "program"));
  fs::create_directories(utf8Path(dir / "appdata"));
  fs::create_directories(utf8Path(dir / "config"));
  files.unwritable.insert(dir / "program");
  const std::string shipped = "[Settings]\r\nRow=2\r\nCol=4\r\n";
  std::string old = dir.write("program/gridmorph.ini", shipped);
#ifdef _WIN32
  std::string copy = dir / "appdata/gridmorph/gridmorph.ini";
#else
  std::string copy = dir / "config/gridmorph/gridmorph.ini";
#endif

  EXPECT_EQ(profile->getInt("Settings", "Row", kDefault, old), 2);
  profile->writeString("Settings", "Row", "3", old);
  EXPECT_EQ(test::TempDir::read(old), shipped);
  EXPECT_EQ(profile->getInt("Settings", "Row", kDefault, old), 3);
  EXPECT_EQ(profile->getInt("Settings", "Col", kDefault, old), 4);
  std::string bytes = test::TempDir::read(copy);
  EXPECT_EQ(storedIn(bytes, "Row"), "3");
  EXPECT_EQ(storedIn(bytes, "Col"), "4");
}

INSTANTIATE_TEST_SUITE_P(Implementations, ProfileFileCases, ::testing::ValuesIn(implementations()),
                         [](const ::testing::TestParamInfo<Implementation>& info) { return info.param.name; });

}  // namespace
}  // namespace gm::settings
