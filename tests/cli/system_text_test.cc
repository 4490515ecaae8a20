// The system's Japanese messages in an English run: the texts the program
// really makes, so that a change to one of them that the table misses
// fails here.
#include "cli/system_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "base/error.h"
#include "common/show_err_msg.h"
#include "engine/import_warning.h"

namespace gm::cli {
namespace {

// Renders the warning in Japanese, the form in which systemText() takes its input, so the tests
// below translate text the engine really makes and not a copy typed in here. `format` selects the
// sheet limits that the warning quotes: 65536 rows and 256 columns by default, 1048576 and 16384
// for kXlsx.
std::string importWarningText(const std::string& fileName, const engine::TextImportReport& report,
                              engine::BookFormat format = engine::BookFormat::kXls) {
  // The result is dereferenced without a check, so the report must hold something to warn about.
  // Every caller here sets at least one count.
  return render(*engine::importWarning(fileName, report, format), gm::Language::Japanese);
}

// Tells whether any Japanese is left in a translation: UTF-8 writes each character outside ASCII
// in bytes of 0x80 and above. An empty text passes.
bool allAscii(const std::string& text) {
  // Where char is signed, a byte such as 0xE3 is negative and would count as below 0x80; the cast
  // keeps it at 227.
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The numbers are listed by hand, so a new error number is covered only once it is added here.
TEST(SystemText, EveryErrorDescriptionHasItsEnglish) {
  for (int32_t number : {err::kOverflow,
                         err::kOutOfMemory,
                         err::kSubscriptOutOfRange,
                         err::kUserInterrupt,
                         err::kTypeMismatch,
                         err::kInternalError,
                         err::kFileNotFound,
                         err::kFileAlreadyExists,
                         err::kDiskFull,
                         err::kPermissionDenied,
                         err::kPathFileAccess,
                         err::kPathNotFound,
                         err::kCannotCreateObject,
                         err::kUnknownMember,
                         err::kNamedArgNotFound,
                         err::kArgNotOptional,
                         err::kApplicationDefined,
                         err::kInvalidCall,
                         err::kArrayLocked,
                         err::kDivisionByZero,
                         err::kNoAutomation,
                         err::kAutomationError,
                         err::kActionNotSupported,
                         err::kNoNamedArgs,
                         err::kLocaleNotSupported,
                         err::kWrongArgumentCount,
                         err::kNotACollection,
                         err::kUnsupportedAutomationType}) {
    // Error(number) is given no text of its own, so the report carries the description that
    // belongs to the number. A line the table lacks comes back in Japanese, which the ASCII check
    // then catches.
    std::string english = systemText(errorReportText(Error(number)), Language::English);
    EXPECT_TRUE(allAscii(english)) << number << ": " << english;
    // rfind() from position 0 can match only at the very start, so this is a prefix test; for 76
    // the text has to begin with "Error (76)" and a line feed.
    EXPECT_EQ(english.rfind("Error (" + std::to_string(number) + ")\n", 0), 0u) << english;
  }
  // What a file error appends stays as it is.
  EXPECT_EQ(systemText(fileError(ENOENT, "/d/list.xls").description(), Language::English)
                .rfind("Path not found. (/d/list.xls: ", 0),
            0u);
  // Only the absence of Japanese is checked here, not the wording. The path is plain ASCII, so it
  // cannot fail the check itself.
  EXPECT_TRUE(allAscii(systemText(readError(EACCES, "/d/list.csv").description(), Language::English)));
}

TEST(SystemText, TheImportWarningWithEveryCount) {
  engine::TextImportReport report;
  // Four different counts, so that a number landing in the wrong line of the warning shows.
  report.recordsLeftOut = 12;
  report.fieldsLeftOut = 345;
  report.cellsTruncated = 2;
  report.undecodableBytes = 7;
  EXPECT_EQ(systemText(importWarningText("売上.csv", report), Language::English),
            "'売上.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\n"
            "- 12 rows past row 65536 were left out.\n"
            "- 345 values past column 256 were left out.\n"
            "- 2 values longer than 32767 characters were cut to their first 32767.\n"
            "- 7 bytes that are no characters were replaced by \"\uFFFD\".");
  // An .xlsx sheet's limits.
  EXPECT_EQ(
      systemText(importWarningText("売上.csv", {.recordsLeftOut = 3, .fieldsLeftOut = 4}, engine::BookFormat::kXlsx),
                 Language::English),
      "'売上.csv' does not fit on an Excel workbook's sheet and was not read completely:\n"
      "- 3 rows past row 1048576 were left out.\n"
      "- 4 values past column 16384 were left out.");
  // A count of one takes the singular; 10 and 21 do not.
  EXPECT_EQ(
      systemText(importWarningText(
                     "a.csv", {.undecodableBytes = 1, .recordsLeftOut = 1, .fieldsLeftOut = 1, .cellsTruncated = 1}),
                 Language::English),
      "'a.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\n"
      "- 1 row past row 65536 was left out.\n"
      "- 1 value past column 256 was left out.\n"
      "- 1 value longer than 32767 characters was cut to its first 32767.\n"
      "- 1 byte that is no character was replaced by \"\uFFFD\".");
  // 21 ends in a 1 and 10 begins with one, so a singular chosen by a single digit instead of the
  // whole number would fail here. The two counts left at zero get no line.
  EXPECT_EQ(systemText(importWarningText("a.csv", {.fieldsLeftOut = 21, .cellsTruncated = 10}), Language::English),
            "'a.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\n"
            "- 21 values past column 256 were left out.\n"
            "- 10 values longer than 32767 characters were cut to their first 32767.");
  // Two numbers in one sentence: the verb follows the second, so 1 inserted row gives "was"
  // although 2 were asked for.
  EXPECT_EQ(systemText("開始行の指定は 2 行ですが、挿入した空白行は 1 行です。", Language::English),
            "2 blank rows were asked for above the data, but 1 was inserted.");
  // Clears the counts set above. Any row, value or cut left over would bring back the "does not
  // fit" heading, while undecodable bytes alone get a heading of their own.
  report = {};
  report.undecodableBytes = 1;
  EXPECT_EQ(systemText(importWarningText("a.csv", report), Language::English),
            "'a.csv' holds characters that could not be read:\n"
            "- 1 byte that is no character was replaced by \"\uFFFD\".");
}

TEST(SystemText, HolesTakeNamesAsTheyAreAndMessagesInsideOthersInEnglish) {
  struct Case {
    std::string japanese, english;
  } cases[] = {
      {"「/d/out.xls」に保存できませんでした（ディスクの空き容量が不足しています。 (/d/.t.tmp: full)）。",
       "'/d/out.xls' could not be saved (Not enough free disk space. (/d/.t.tmp: full))."},
      {"「/d/out.xls」に保存できませんでした（メモリが不足しています）。",
       "'/d/out.xls' could not be saved (out of memory)."},
      // The English names the holes in another order.
      {"Range クラスの Insert メソッドが失敗しました。ワークシートの外へセルを押し出すことになるため、挿入できません。",
       "The Insert method of the Range class failed. Nothing can be inserted: it would push cells off the worksheet."},
      {"エラー (1004) 保存先のフォルダー「/d/メモ」が見つかりません。",
       "Error (1004) The folder '/d/メモ' to save in was not found."},
      {"データと空白行を合わせるとシートの 1048576 行を超えるため、空白行は 1 行だけ挿入しました。",
       "The data and the blank rows together would pass the sheet's 1048576 rows, so only 1 blank row was inserted."},
      {"「/d/b.xlsx」に保存できませんでした（ライブラリ「libxlsxwriter.so.4」を読み込めませんでした（not found）。）。",
       "'/d/b.xlsx' could not be saved (The library 'libxlsxwriter.so.4' could not be loaded (not found).)."},
      // A line the table does not know, and one that only starts like a
      // known one, stay as they are.
      {"/d/.gridmorph-0000002A.run", "/d/.gridmorph-0000002A.run"},
      {"保存先のフォルダー「/d」が見つかりません。余分", "保存先のフォルダー「/d」が見つかりません。余分"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(systemText(c.japanese, Language::English), c.english);
    // In a Japanese run the same texts must come back untouched, with no hole refilled or
    // reordered.
    EXPECT_EQ(systemText(c.japanese, Language::Japanese), c.japanese);
  }
  // Even without translation the text is not passed through byte for byte: CR LF between the lines
  // becomes a single LF.
  EXPECT_EQ(systemText("エラー (76)\r\nパスが見つかりません。", Language::Japanese),
            "エラー (76)\nパスが見つかりません。");
  EXPECT_EQ(systemText("エラー (76)\r\nパスが見つかりません。", Language::English), "Error (76)\nPath not found.");
}

}  // namespace
}  // namespace gm::cli
