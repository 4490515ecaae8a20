// Splitting a Windows command line, as GetCommandLineW gives it, into the
// program's arguments: the C runtime's rules, checked on every system.
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, TextAfterTheProgramsName) {
  struct Case {
    const char* line;
    const char* after;
  } cases[] = {
      {"gridmorph-convert.exe a.csv", "a.csv"},
      {"\"C:\\My Tools\\gridmorph.exe\"  \"a b.csv\"  ", "\"a b.csv\"  "},  // as typed, but the blanks before
      {"\"C:\\My Tools\"\\gridmorph.exe x", "x"},                           // quotes anywhere in the name
      {"C:\\tools\\gridmorph.exe\t\"x\"", "\"x\""},
      {"gridmorph.exe", ""},
      {"\"C:\\unterminated quote.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(textAfterProgramName(c.line), c.after) << c.line;
}

TEST(CommandLine, ArgumentsByTheCRuntimesRules) {
  struct Case {
    const char* text;
    Arguments arguments;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"a  b\tc", {"a", "b", "c"}},
      {"\"a b.csv\" out.xls", {"a b.csv", "out.xls"}},
      {"\"\" x", {"", "x"}},       // an empty argument
      {"ab\"c d\"e", {"abc de"}},  // quotes inside an argument group
      {"\"f\"\"g\"", {"f\"g"}},    // "" inside quotes is one quote
      {"\"a\"\"\" b", {"a\"", "b"}},
      {"d\\\"e", {"d\"e"}},                                                 // \" is a quote
      {"h\\\\\"i j\"", {"h\\i j"}},                                         // \\" is a backslash, the quote groups
      {"h\\\\\\\"i", {"h\\\"i"}},                                           // \\\" is a backslash and a quote
      {"C:\\data\\ \"C:\\out dir\\\\\"", {"C:\\data\\", "C:\\out dir\\"}},  // backslashes before no quote stay
      {"\"unterminated arg", {"unterminated arg"}},
      {"\"データ 一覧.csv\" --start-row 2", {"データ 一覧.csv", "--start-row", "2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.text), c.arguments) << c.text;
}

}  // namespace
}  // namespace gm
