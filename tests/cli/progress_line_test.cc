/*
 * Checks when a progress line is drawn, what text it holds and how it is blanked. The fixture
 * gives the object a string stream to write to and a clock that moves only when a test changes it,
 * so no test sleeps. Each case calls begin, update and clear in that order and compares all that
 * reached the stream, carriage returns and padding included.
 */
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gm::cli {
namespace {

using namespace std::chrono_literals;

class ProgressLineTest : public ::testing::Test {
 protected:
  // The lambda reads now at each call, so a line already made sees a later now += 1s.
  ProgressLine line(bool enabled, Language language = Language::English) {
    return ProgressLine(err, enabled, language, [this] { return now; });
  }
  std::ostringstream err;
  std::chrono::steady_clock::time_point now{};
  static constexpr uint64_t kLarge = kProgressMinimumBytes + 1;
};

TEST_F(ProgressLineTest, RedrawsOneLineAFewTimesASecondAndBlanksIt) {
  ProgressLine progress = line(true);
  progress.begin("big.csv", 4 * kLarge);
  progress.update(0, 0);
  const std::string first = "\rgridmorph-convert: big.csv: 0% read, 0 rows";
  EXPECT_EQ(err.str(), first);
  now += 100ms;
  progress.update(kLarge, 30000);  // too soon: not drawn
  EXPECT_EQ(err.str(), first);
  // 100 ms after the last drawing was too soon; 100 + 150 = 250 ms is enough.
  now += 150ms;
  progress.update(kLarge, 30000);
  const std::string second = "\rgridmorph-convert: big.csv: 25% read, 30000 rows";
  EXPECT_EQ(err.str(), first + second);
  now += 1s;
  progress.update(3 * kLarge, 65536);
  const std::string third = "\rgridmorph-convert: big.csv: 75% read, 65536 rows";
  EXPECT_EQ(err.str(), first + second + third);
  // A shorter text covers what the longer one left.
  now += 1s;
  progress.update(3 * kLarge, 9);
  // 65536 has five digits and 9 has one, hence four blanks.
  const std::string fourth = "\rgridmorph-convert: big.csv: 75% read, 9 rows    ";
  EXPECT_EQ(err.str(), first + second + third + fourth);

  progress.clear();
  // The - 1 leaves out the leading carriage return, which takes no column.
  EXPECT_EQ(err.str(), first + second + third + fourth + "\r" + std::string(third.size() - 1, ' ') + "\r");
  // Nothing after the end, and the end once.
  err.str("");
  now += 1s;
  progress.update(4 * kLarge, 70000);
  progress.clear();
  EXPECT_EQ(err.str(), "");
}

TEST_F(ProgressLineTest, NothingWhereNobodyWatchesOrForASmallInput) {
  ProgressLine off = line(false);
  off.begin("big.csv", 4 * kLarge);
  off.update(kLarge, 1);
  off.clear();
  ProgressLine small = line(true);
  // Exactly the minimum still draws nothing; kLarge is one byte more.
  small.begin("small.csv", kProgressMinimumBytes);
  small.update(1, 1);
  small.clear();
  ProgressLine unknown = line(true);
  unknown.begin("pipe", 0);
  unknown.update(kLarge, 1);
  unknown.clear();
  EXPECT_EQ(err.str(), "");
}

// Japanese characters take two columns each: the blank covers them all.
TEST_F(ProgressLineTest, WideCharactersAreBlankedInFull) {
  ProgressLine progress = line(true, Language::Japanese);
  progress.begin("売上.csv", kLarge);
  // kLarge is odd, so its half in whole bytes is just under 50% and shows as 49%.
  progress.update(kLarge / 2, 7);
  const std::string text = "gridmorph-convert: 売上.csv: 49% 読み込み済み、7 行";
  EXPECT_EQ(err.str(), "\r" + text);
  err.str("");
  progress.clear();
  // 31 ASCII characters and 10 wide ones.
  EXPECT_EQ(err.str(), "\r" + std::string(31 + 2 * 10, ' ') + "\r");
}

}  // namespace
}  // namespace gm::cli
