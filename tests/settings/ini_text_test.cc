/*
 * Pins down how a key is found in INI text and how it is set, all in memory with no file involved.
 * Two tables run findIniValue and withIniValue over small whole texts and compare the complete
 * result, so a change outside the key's line shows too. withIniValue returns the new text, and a
 * series of changes passes each result to the next call. The last test runs the same two functions
 * over huge and random input.
 */
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace gm::settings {
namespace {

using namespace std::string_literals;

TEST(FindIniValue, FindsTheFirstMatchingSectionAndKey) {
  // A matching pair of quotes around a value is dropped, but a lone opening quote stays part of
  // it. Only a line end closes a value: a zero byte is ordinary content, which is why that case
  // carries the s suffix on both strings.
  struct Case {
    std::string file;
    // Empty and nullopt differ: a bare "Row" line is a key with an empty value, while nullopt says
    // that the first [Settings] has no such key.
    std::optional<std::string> row;  // the value of Settings/Row
  } cases[] = {
      {"[Settings]\r\nRow=3\r\n", "3"},
      {"[settings]\r\nROW=3", "3"},
      {"  [ Settings ]  \r\n  Row  =  3  \r\n", "3"},
      {"[Settings]\nRow=3\n", "3"},
      {"[Settings]\rRow=3\r", "3"},
      {"\xEF\xBB\xBF[Settings]\r\nRow=3\r\n", "3"},
      {"[Settings] ; the sheet\r\nRow=3\r\n", "3"},
      {"[Other]\r\nRow=9\r\n[Settings]\r\nRow=3\r\n", "3"},
      {"[Settings]\r\nRow=1\r\nrow=2\r\n", "1"},
      {"[Settings]\r\nRow=a=b\r\n", "a=b"},
      {"[Settings]\r\nRow=\"5\"\r\n", "5"},
      {"[Settings]\r\nRow='5'\r\n", "5"},
      {"[Settings]\r\nRow=\"5\r\n", "\"5"},
      {"[Settings]\r\nRow\r\n", ""},
      {"[Settings]\r\nRow=\r\n", ""},
      {"[Settings]\r\nRow=4\0junk\r\n"s, "4\0junk"s},
      // Not there:
      {"", std::nullopt},
      {"\xEF\xBB\xBF", std::nullopt},
      {"Row=9\r\n[Settings]\r\n", std::nullopt},
      {"[Other]\r\nRow=9\r\n", std::nullopt},
      {"[Settings2]\r\nRow=9\r\n", std::nullopt},
      {"[Settings]\r\nRows=9\r\n;Row=9\r\n", std::nullopt},
      {"[Settings\r\nRow=9\r\n", std::nullopt},
      {"[Settings]\r\nCol=1\r\n[Other]\r\nRow=9\r\n", std::nullopt},
      // Only the first [Settings] counts.
      {"[Settings]\r\nCol=1\r\n[SETTINGS]\r\nRow=9\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    // The value is copied into a std::string so that both sides have the same optional type and a
    // missing key stays distinct from an empty value.
    auto found = findIniValue(c.file, "Settings", "Row");
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.row) << "file: \"" << c.file << "\"";
  }
}

TEST(WithIniValue, ChangesOnlyTheKeysLine) {
  // A changed or added line ends in CRLF even where the file uses LF, and loses its blanks: "  row
  // = 7 " becomes "row=3". A line that already holds the value keeps its blanks and line end, but
  // Row="3" does not count as equal to 3 and is rewritten without quotes.
  struct Case {
    std::string file, value, expected;
  } cases[] = {
      {"", "3", "[Settings]\r\nRow=3\r\n"},
      // Replaced where it stands, spelled as the file spells it.
      {"[A]\r\nx=1\r\n[Settings]\r\n  row = 7 \r\nCol=1\r\n[B]\r\ny=2\r\n", "3",
       "[A]\r\nx=1\r\n[Settings]\r\nrow=3\r\nCol=1\r\n[B]\r\ny=2\r\n"},
      {"[Settings]\nRow=1\nCol=2\n", "3", "[Settings]\nRow=3\r\nCol=2\n"},
      {"[Settings]\n row = 3 \n", "3", "[Settings]\n row = 3 \n"},
      {"[Settings]\nRow=\"3\"\n", "3", "[Settings]\nRow=3\r\n"},
      {"[Settings]\r\nRow=1", "", "[Settings]\r\nRow=\r\n"},
      {"[Settings]\r\nRow=1\r\nRow=2\r\n", "3", "[Settings]\r\nRow=3\r\nRow=2\r\n"},
      {"[Settings]\r\n; note\r\nRow=1\r\n", "3", "[Settings]\r\n; note\r\nRow=3\r\n"},
      // Added behind the section's last key, before the blank lines.
      {"[Settings]\r\nCol=1\r\n\r\n[B]\r\n", "3", "[Settings]\r\nCol=1\r\nRow=3\r\n\r\n[B]\r\n"},
      {"[Settings]", "3", "[Settings]\r\nRow=3\r\n"},
      {"[Settings]\r\nCol=1", "3", "[Settings]\r\nCol=1\r\nRow=3\r\n"},
      {"[Settings]\r\n\r\n\r\n", "3", "[Settings]\r\nRow=3\r\n\r\n\r\n"},
      {"[Settings]\r\nCol=1\r\n[Settings]\r\nRow=9\r\n", "3",
       "[Settings]\r\nCol=1\r\nRow=3\r\n[Settings]\r\nRow=9\r\n"},
      // A new section at the end.
      {"[A]\nx=1\n", "3", "[A]\nx=1\n[Settings]\r\nRow=3\r\n"},
      {"[A]\r\nx=1", "3", "[A]\r\nx=1\r\n[Settings]\r\nRow=3\r\n"},
      {"\xEF\xBB\xBF", "3", "\xEF\xBB\xBF[Settings]\r\nRow=3\r\n"},
      {"\xEF\xBB\xBF[A]\r\n", "3", "\xEF\xBB\xBF[A]\r\n[Settings]\r\nRow=3\r\n"},
      {"[A]\r\n\0\xFF\x80\r\n"s, "3", "[A]\r\n\0\xFF\x80\r\n[Settings]\r\nRow=3\r\n"s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withIniValue(c.file, "Settings", "Row", c.value), c.expected) << "file: \"" << c.file << "\"";
}

TEST(WithIniValue, AWrittenValueReadsBack) {
  std::string file = "[A]\r\nRow=1\r\n";
  // Each key gets its own name as value, so mixed-up lines would show. New keys go behind the last
  // one, which gives the order of the loop.
  for (const char* key : {"AutoFit", "Row", "Col"}) file = withIniValue(file, "Settings", key, key);
  // Row now stands between two other keys and must change in place. The Row=1 in [A] comes earlier
  // in the file and must neither change nor be found.
  file = withIniValue(file, "Settings", "Row", "12abc");
  EXPECT_EQ(file, "[A]\r\nRow=1\r\n[Settings]\r\nAutoFit=AutoFit\r\nRow=12abc\r\nCol=Col\r\n");
  EXPECT_EQ(findIniValue(file, "settings", "row"), "12abc");
}

// Inputs that would take quadratic time or fall off a buffer's end if the
// scan were careless. The suite's timeout catches the former.
TEST(IniTextRobustness, HugeRepeatedAndBinaryInputs) {
  // A single line of 8 MiB with no line end: the scan has to stop at the end of the text, and the
  // new section needs a line end put before it.
  std::string noLineEnd(8 << 20, 'x');
  EXPECT_EQ(findIniValue(noLineEnd, "Settings", "Row"), std::nullopt);
  EXPECT_EQ(withIniValue(noLineEnd, "Settings", "Row", "1"), noLineEnd + "\r\n[Settings]\r\nRow=1\r\n");

  const std::string header = "[Settings]\r\n";
  std::string headers;
  // 200000 headers of 12 bytes each. The first section ends at the second header, so the new key
  // belongs between those two and the rest stays as it was.
  for (int i = 0; i < 200000; ++i) headers += header;
  EXPECT_EQ(findIniValue(headers, "Settings", "Row"), std::nullopt);
  EXPECT_EQ(withIniValue(headers, "Settings", "Row", "1"), header + "Row=1\r\n" + headers.substr(header.size()));

  std::string keys = "[Settings]\n";
  // The first of the equal keys counts, so the value found is 0 and only that line changes.
  for (int i = 0; i < 200000; ++i) keys += "Row=" + std::to_string(i) + "\n";
  EXPECT_EQ(findIniValue(keys, "Settings", "Row"), "0");
  std::string changed = withIniValue(keys, "Settings", "Row", "x");
  // Twenty characters cover the header (11), the new line with its CRLF (7) and the first two of
  // the next line.
  EXPECT_EQ(changed.substr(0, 20), "[Settings]\nRow=x\r\nRo");
  // "Row=0" and "Row=x" are equally long; the one extra byte is the CR.
  EXPECT_EQ(changed.size(), keys.size() + 1);

  // 4 MiB of blanks on each side of the 7, so trimming one character at a time by copying the rest
  // would take far too long.
  std::string longLine = "[Settings]\r\nRow=" + std::string(4 << 20, ' ') + "7" + std::string(4 << 20, '\t') + "\r\n";
  EXPECT_EQ(findIniValue(longLine, "Settings", "Row"), "7");

  std::mt19937 random(5);
  for (int round = 0; round < 50; ++round) {
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    (void)findIniValue(junk, "Settings", "Row");
    // A lone CR or LF already ends the last line, so the line end is added only when the junk has
    // neither there.
    const char* lineEnd = junk.back() == '\n' || junk.back() == '\r' ? "" : "\r\n";
    // This counts on the random bytes holding no [Settings] header of their own; the fixed seed
    // makes that the same in every run.
    EXPECT_EQ(withIniValue(junk, "Settings", "Row", "1"), junk + lineEnd + "[Settings]\r\nRow=1\r\n");
    // Without a header of its own the junk hides nothing that follows it.
    std::replace(junk.begin(), junk.end(), '[', '.');
    // The CRLF puts the header on a line of its own whatever byte the junk ends with.
    EXPECT_EQ(findIniValue(junk + "\r\n[Settings]\r\nRow=5\r\n", "Settings", "Row"), "5");
  }
}

}  // namespace
}  // namespace gm::settings
