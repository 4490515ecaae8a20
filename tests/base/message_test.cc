// The catalog: every message has a text in both tables with the same
// holes, and a message renders its arguments (texts, numbers, messages)
// into the text of its language.
#include "base/message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace gm {
namespace {

// The numbers of the holes in `text`, or nothing when a brace is unmatched
// or a hole names no number.
std::optional<std::set<int>> holesOf(std::string_view text) {
  std::set<int> holes;
  for (size_t at = 0; (at = text.find_first_of("{}", at)) != std::string_view::npos;) {
    const size_t close = text.find('}', at);
    if (text[at] == '}' || close == std::string_view::npos) return std::nullopt;
    const std::string_view hole = text.substr(at + 1, close - at - 1);
    const std::string_view number = hole.substr(0, hole.find('|'));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // A word's forms: the singular and the plural.
    if (number.size() < hole.size() && std::count(hole.begin(), hole.end(), '|') != 2) return std::nullopt;
    holes.insert(std::stoi(std::string(number)));
    at = close + 1;
  }
  return holes;
}

TEST(MessageCatalog, EveryMessageHasATextInBothLanguagesWithTheSameHoles) {
  for (size_t i = 0; i < kMessageCount; ++i) {
    const auto id = static_cast<MessageId>(i);
    const std::string_view japanese = messageText(id, Language::Japanese);
    const std::string_view english = messageText(id, Language::English);
    EXPECT_FALSE(japanese.empty()) << "message " << i << " has no Japanese text";
    EXPECT_FALSE(english.empty()) << "message " << i << " has no English text: " << japanese;
    const std::optional<std::set<int>> holes = holesOf(japanese);
    ASSERT_TRUE(holes) << "message " << i << ": " << japanese;
    EXPECT_EQ(holesOf(english), holes) << "message " << i << ": " << japanese << " / " << english;
    // Holes 1 to n, each argument taken.
    EXPECT_EQ(holes->empty() ? 0 : *holes->rbegin(), static_cast<int>(holes->size())) << "message " << i;
    // Japanese words do not change with a number.
    EXPECT_EQ(japanese.find('|'), std::string_view::npos) << "message " << i;
  }
}

TEST(MessageCatalog, ArgumentsFillTheHolesOfTheLanguagesText) {
  const Message saved(MessageId::kNotSaved,
                      {"/d/a.xls", Message(MessageId::kWithCause, {MessageId::kDiskFull, "/d/.t.tmp", "full"})});
  EXPECT_EQ(render(saved, Language::Japanese),
            "「/d/a.xls」に保存できませんでした（ディスクの空き容量が不足しています。 (/d/.t.tmp: full)）。");
  EXPECT_EQ(render(saved, Language::English),
            "'/d/a.xls' could not be saved (Not enough free disk space. (/d/.t.tmp: full)).");
  // A text with no identifier stays as it is; numbers in decimal, negative ones too.
  EXPECT_EQ(
      render(Message(MessageId::kErrorLine, {int32_t{-2147352567}, Message::verbatim("拒否 {1}")}), Language::English),
      "Error (-2147352567) 拒否 {1}");
  EXPECT_EQ(render(Message(), Language::English), "");
  // The English word agrees with its number; the order of the holes is the language's.
  struct Case {
    int64_t records;
    const char* english;
  } cases[] = {
      {0, "- 0 rows past row 65536 were left out."},
      {1, "- 1 row past row 65536 was left out."},
      {2, "- 2 rows past row 65536 were left out."},
      {11, "- 11 rows past row 65536 were left out."},
  };
  for (const Case& c : cases) {
    const Message m(MessageId::kRowsLeftOut, {65536, c.records});
    EXPECT_EQ(render(m, Language::English), c.english);
    EXPECT_EQ(render(m, Language::Japanese),
              "・65536 行を超えた " + std::to_string(c.records) + " 行は読み込まれていません。");
  }
}

TEST(MessageCatalog, APartLeftOutAtAnyDepth) {
  const Message box(MessageId::kSaveFailed,
                    {MessageId::kSaveByHand, Message(MessageId::kErrorLine, {76, MessageId::kPathNotFound})});
  EXPECT_EQ(render(box.without(MessageId::kSaveByHand), Language::English),
            "The converted workbook could not be saved (Excel may be running, or for another reason).\r\n\r\n"
            "Error (76) Path not found.");
  EXPECT_EQ(render(box.without(MessageId::kPathNotFound), Language::Japanese),
            "Excel が起動中などの理由で、変換したファイルを保存できませんでした。\r\n"
            "テキストファイルとして開くので、「名前を付けて保存」をしてください。\r\nエラー (76) ");
  // Compared and written, a message is its Japanese text.
  EXPECT_TRUE(box == render(box, Language::Japanese));
  std::ostringstream out;
  out << Message(MessageId::kPathNotFound);
  EXPECT_EQ(out.str(), "パスが見つかりません。");
}

// A call that gives a message too few or too many arguments is stopped
// where it is made, in the debug builds the sanitizers run: otherwise a
// hole would quietly read as nothing.
TEST(MessageCatalogDeathTest, AMessageWithTheWrongNumberOfArgumentsStopsADebugBuild) {
  EXPECT_DEBUG_DEATH(Message(MessageId::kNotSaved, {"/d/a.xls"}), "argumentCount");
  EXPECT_DEBUG_DEATH(Message(MessageId::kNotSaved, {"/d/a.xls", "why", "more"}), "argumentCount");
}

}  // namespace
}  // namespace gm
