// The system's messages as an English run prints them: the words that
// agree with a count, and messages inside others.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "base/error.h"
#include "common/show_err_msg.h"
#include "engine/import_warning.h"

namespace gm {
namespace {

// Pins the English wording of two kinds of message by building them and rendering them through
// this helper, which passes the language explicitly, so the results do not hang on a language
// chosen elsewhere. The import warnings run from a table of reports and are compared whole, down
// to the line breaks. The error texts are built from errno values or from an error number, and are
// compared whole only where no text from the operating system is mixed in.
std::string english(const Message& message) { return render(message, Language::English); }

TEST(EnglishMessages, TheImportWarningWithEveryCount) {
  // Counts a case does not name stay zero, and its expected text has no line for them. The
  // report's initialisers follow the order of its fields, as C++ demands, while the message puts
  // the replaced bytes last. The first line depends on the counts too: with undecodableBytes alone
  // it speaks of unreadable characters, not of a sheet's limits.
  struct Case {
    const char* label;
    engine::TextImportReport report;
    engine::BookFormat format;
    const char* english;
  } cases[] = {
      {"every count",
       {.undecodableBytes = 7, .recordsLeftOut = 12, .fieldsLeftOut = 345, .cellsTruncated = 2},
       engine::BookFormat::kXls,
       "'a.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\r\n"
       "- 12 rows past row 65536 were left out.\r\n"
       "- 345 values past column 256 were left out.\r\n"
       "- 2 values longer than 32767 characters were cut to their first 32767.\r\n"
       "- 7 bytes that are no characters were replaced by \"\uFFFD\"."},
      {"an .xlsx sheet's limits",
       {.recordsLeftOut = 3, .fieldsLeftOut = 4},
       engine::BookFormat::kXlsx,
       "'a.csv' does not fit on an Excel workbook's sheet and was not read completely:\r\n"
       "- 3 rows past row 1048576 were left out.\r\n"
       "- 4 values past column 16384 were left out."},
      {"a count of one takes the singular",
       {.undecodableBytes = 1, .recordsLeftOut = 1, .fieldsLeftOut = 1, .cellsTruncated = 1},
       engine::BookFormat::kXls,
       "'a.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\r\n"
       "- 1 row past row 65536 was left out.\r\n"
       "- 1 value past column 256 was left out.\r\n"
       "- 1 value longer than 32767 characters was cut to its first 32767.\r\n"
       "- 1 byte that is no character was replaced by \"\uFFFD\"."},
      {"10 and 21 do not",
       {.fieldsLeftOut = 21, .cellsTruncated = 10},
       engine::BookFormat::kXls,
       "'a.csv' does not fit on an Excel 97-2003 sheet and was not read completely:\r\n"
       "- 21 values past column 256 were left out.\r\n"
       "- 10 values longer than 32767 characters were cut to their first 32767."},
      {"only bytes replaced",
       {.undecodableBytes = 1},
       engine::BookFormat::kXls,
       "'a.csv' holds characters that could not be read:\r\n"
       "- 1 byte that is no character was replaced by \"\uFFFD\"."},
  };
  for (const Case& c : cases) {
    std::optional<Message> warning = engine::importWarning("a.csv", c.report, c.format);
    // ASSERT, not EXPECT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(warning) << c.label;
    EXPECT_EQ(english(*warning), c.english) << c.label;
  }
  // A report with nothing lost gives no message at all, rather than a heading without lines.
  EXPECT_FALSE(engine::importWarning("a.csv", {}));
}

TEST(EnglishMessages, ErrorsKeepWhatTheFileSystemAddsAndWhatAnotherProgramSaid) {
  // rfind from position 0 can match only at the start, so 0 means "begins with" and anything else
  // gives npos. The rest is left open because the system's words for an errno differ between
  // platforms.
  EXPECT_EQ(
      english(errorReport(fileError(ENOENT, "/d/list.xls"))).rfind("Error (76)\r\nPath not found. (/d/list.xls: ", 0),
      0u);
  EXPECT_EQ(english(errorReport(readError(EACCES, "/d/list.csv"))).rfind("Error (70)\r\nCannot read the file. (", 0),
            0u);
  // A description that came with no identifier is shown as it came.
  EXPECT_EQ(english(errorLine(Error(1004, "保存先のフォルダー「/d/メモ」が見つかりません。"))),
            "Error (1004) 保存先のフォルダー「/d/メモ」が見つかりません。");
  // The same number as above, but with an identifier: the sentence comes out in English while the
  // path put into it keeps its Japanese characters.
  EXPECT_EQ(english(errorLine(Error(1004, Message(MessageId::kSaveFolderNotFound, {"/d/メモ"})))),
            "Error (1004) The folder '/d/メモ' to save in was not found.");
}

}  // namespace
}  // namespace gm
