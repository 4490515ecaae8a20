/*
 * Checks how a settings file's encoding survives reading and writing, from the whole profile down
 * to the bare conversion functions. The fixture tests save one text in four encodings, change it
 * through the profile and compare the file's raw bytes with the wanted text saved the same way.
 * The later tests call the decoding and encoding functions directly, with random bytes and with
 * program text that is malformed or does not fit the encoding. The expected UTF-16 comes from
 * compiler literals, so a conversion error cannot cancel itself out.
 */
#include "settings/ini_encoding.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/cp932.h"
#include "settings/fakes.h"
#include "settings/ini_profile_file.h"
#include "support/platform/file_identity.h"
#include "support/temp_dir.h"

namespace gm::settings {
namespace {

using namespace std::string_literals;

// A text twice, as UTF-8 and as the compiler's own UTF-16, so that the
// expected bytes of each encoding are made without the code under test.
struct Text {
  std::string utf8;
  std::u16string utf16;
};
// The u prefix is pasted onto the argument's first token, so the argument has to be a string
// literal, not a variable. The plain copy is UTF-8 only if the compiler's execution character set
// is.
#define TEXT(literal) \
  Text { literal, u##literal }

// Splits each unit by shifting, so the result does not depend on the machine's byte order: 全
// (U+5168) gives 51 68 in big-endian and 68 51 in little-endian.
std::string unitBytes(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  for (char16_t u : units) {
    char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// The file as each editor would save it.
struct Saved {
  const char* name;
  std::string (*bytes)(const Text&);
} const kEncodings[] = {
    {"CP932", [](const Text& t) { return utf8ToCp932(t.utf8); }},
    {"UTF-8 with BOM", [](const Text& t) { return "\xEF\xBB\xBF" + t.utf8; }},
    {"UTF-16LE with BOM", [](const Text& t) { return "\xFF\xFE"s + unitBytes(t.utf16, false); }},
    {"UTF-16BE with BOM", [](const Text& t) { return "\xFE\xFF"s + unitBytes(t.utf16, true); }},
};

struct EncodingFixture : ::testing::Test {
  test::TempDir dir;
  // Built from dir, which therefore has to be declared before it.
  IniProfileFile profile{nativeFileSystem(), test::fakeEnvironment({{"XDG_CONFIG_HOME", dir / "config"}})};
  std::string ini = dir / "gridmorph.ini";
};

TEST_F(EncodingFixture, EachEncodingIsReadAndWrittenBackInItself) {
  const Text original =
      TEXT("; 設定\r\n[Other]\r\nRow=9\r\n[Settings]\r\nAutoFit=0\r\nRow=2\r\nCol=全角\r\n\r\n[後]\r\n");
  // "col" must find the existing "Col" and keep the file's spelling, while "Name", a new key, goes
  // after the section's last key and before the blank line. Row=9 in [Other] must stay as it is.
  struct Write {
    const char* key;
    const char* value;
    Text expected;
  } const writes[] = {
      {"Row", "5", TEXT("; 設定\r\n[Other]\r\nRow=9\r\n[Settings]\r\nAutoFit=0\r\nRow=5\r\nCol=全角\r\n\r\n[後]\r\n")},
      {"col", "１２",
       TEXT("; 設定\r\n[Other]\r\nRow=9\r\n[Settings]\r\nAutoFit=0\r\nRow=2\r\nCol=１２\r\n\r\n[後]\r\n")},
      {"Name", "名",
       TEXT("; 設定\r\n[Other]\r\nRow=9\r\n[Settings]\r\nAutoFit=0\r\nRow=2\r\nCol=全角\r\nName=名\r\n\r\n[後]\r\n")},
  };
  for (const Saved& saved : kEncodings) {
    for (const Write& w : writes) {
      // Restored before every write, so that each expected text differs from the original by one
      // change only.
      dir.write("gridmorph.ini", saved.bytes(original));
      EXPECT_EQ(profile.getInt("Settings", "AutoFit", 1, ini), 0) << saved.name;
      EXPECT_EQ(profile.getInt("Settings", "Row", 0, ini), 2) << saved.name;
      profile.writeString("Settings", w.key, w.value, ini);
      EXPECT_EQ(test::TempDir::read(ini), saved.bytes(w.expected)) << saved.name << ", " << w.key;
    }

    // A file without the section gets it at its end, in its encoding.
    dir.write("gridmorph.ini", saved.bytes(TEXT("; 空")));
    // The comment line has no line end, so the write has to add one before the section header.
    profile.writeString("Settings", "Row", "3", ini);
    EXPECT_EQ(test::TempDir::read(ini), saved.bytes(TEXT("; 空\r\n[Settings]\r\nRow=3\r\n"))) << saved.name;
    EXPECT_EQ(profile.getInt("Settings", "Row", 0, ini), 3) << saved.name;
  }
}

TEST_F(EncodingFixture, AWriteThatChangesNothingLeavesAUnicodeFileAlone) {
  for (const Saved& saved : kEncodings) {
    dir.write("gridmorph.ini", saved.bytes(TEXT("[Settings]\r\nRow=2\r\n")));
    // Comparing contents would not do here: a file rewritten with the same bytes would pass.
    auto before = test::fileIdentityOf(ini);
    profile.writeString("Settings", "Row", "2", ini);
    EXPECT_EQ(test::fileIdentityOf(ini), before) << saved.name;
  }
}

TEST_F(EncodingFixture, UnitsThatAreNoTextSurviveAWrite) {
  // A lone high surrogate, a lone low one, a pair and an odd last byte: none
  // of it is touched when Row changes.
  auto file = [](std::u16string_view row) {
    // The blanks end the hex escapes and also keep the two lone surrogates from forming a pair.
    std::u16string units = u"[Settings]\r\n;\xD800 \xDC00 \U0001F600\r\nRow=";
    units += row;
    units += u"\r\n";
    return "\xFF\xFE"s + unitBytes(units, false) + "\x41";
  };
  dir.write("gridmorph.ini", file(u"1"));
  EXPECT_EQ(profile.getInt("Settings", "Row", 0, ini), 1);
  // The value grows from one unit to a surrogate pair, so everything after it, the odd byte
  // included, moves by two bytes.
  profile.writeString("Settings", "Row", "😀", ini);
  EXPECT_EQ(test::TempDir::read(ini), file(u"\U0001F600"));
}

TEST(IniEncoding, AnyFileDecodesAndEncodesToTheSameBytes) {
  // The fixed seed repeats the same bytes on each run, so a failure can be reproduced.
  std::mt19937 random(13);
  for (std::string mark : {""s, "\xEF\xBB\xBF"s, "\xFF\xFE"s, "\xFE\xFF"s}) {
    for (int round = 0; round < 200; ++round) {
      // Zero to 63 bytes follow the mark, so UTF-16 files with half a unit at the end occur too.
      std::string bytes = mark + std::string(random() % 64, '\0');
      for (size_t i = mark.size(); i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
      EXPECT_EQ(encodeIniFile(decodeIniFile(bytes)), bytes);
    }
  }
  // The s suffix keeps the zero bytes; as a plain C string the literal would end at the first one.
  EXPECT_EQ(decodeIniFile("\xFE\xFF\0[\0S"s).text, "[S");
  EXPECT_EQ(decodeIniFile("\xFF\xFE[\0S\0"s).text, "[S");
  EXPECT_EQ(decodeIniFile("\xEF\xBB\xBF[S").text, "[S");
  // Half a UTF-16 mark is no mark.
  EXPECT_EQ(decodeIniFile("\xFE[S").encoding, IniEncoding::EightBit);
}

TEST(IniEncoding, ProgramTextInEachEncoding) {
  struct Case {
    std::string utf8;
    // An empty eightBit means that the case is not checked in that encoding. In malformed text
    // each bad byte becomes its own U+FFFD: the overlong's two bytes give two, the cut-off E5 85
    // also two.
    std::string eightBit, utf8File;
    std::u16string utf16File;
  } const cases[] = {
      {"a全😀", "a\x91\x53?", "a全😀", u"a全😀"},
      // Not UTF-8: an overlong, a surrogate, past U+10FFFF, cut short.
      {"\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xE5\x85", "",
       "\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|"
       "\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD",
       u"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    if (!c.eightBit.empty()) {
      EXPECT_EQ(textForEncoding(c.utf8, IniEncoding::EightBit), c.eightBit);
    }
    EXPECT_EQ(encodeIniFile({IniEncoding::Utf8, textForEncoding(c.utf8, IniEncoding::Utf8), ""}),
              "\xEF\xBB\xBF" + c.utf8File);
    for (auto [encoding, bigEndian] : {std::pair{IniEncoding::Utf16Le, false}, std::pair{IniEncoding::Utf16Be, true}}) {
      std::string mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
      EXPECT_EQ(encodeIniFile({encoding, textForEncoding(c.utf8, encoding), ""}),
                mark + unitBytes(c.utf16File, bigEndian))
          << c.utf8;
    }
  }
}

}  // namespace
}  // namespace gm::settings
