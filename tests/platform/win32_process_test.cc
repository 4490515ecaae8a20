// The process on Windows: the command line as the user typed it (from
// GetCommandLineW, not the ANSI argv), termination requests from the
// console, the program's folder and version. A child program
// (win32_test_child.cc) shows what a started program receives.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/version.h"
#include "support/platform/process.h"

namespace gm {
namespace {

// The C runtime writes "\n" to a pipe as "\r\n", as on any console.
std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(Win32CommandLine, ArgumentsWithBlanksQuotesAndJapaneseArriveWhole) {
  // runProcess quotes each argument the way the C runtime splits it again.
  const std::vector<std::string> arguments = {"plain",         "a b.csv", "say \"hi\"", "データ 一覧（２）.csv",
                                              "C:\\out dir\\", "",        "tab\there",  "\xF0\x9F\x98\x80"};
  std::vector<std::string> command = {GM_TEST_CHILD};
  command.insert(command.end(), arguments.begin(), arguments.end());
  test::ProcessResult r = test::runProcess(command, 30);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string expected;
  for (const std::string& a : arguments) expected += "[" + a + "]\n";
  expected +=
      "line=plain \"a b.csv\" \"say \\\"hi\\\"\" \"データ 一覧（２）.csv\" \"C:\\out dir\\\\\" \"\" \"tab\there\" "
      "\xF0\x9F\x98\x80\n";
  std::string output = withoutCarriageReturns(r.output);
  EXPECT_EQ(output.substr(0, output.find("pid=")), expected);
}

TEST(Win32Process, ARunningProcessAndAnEndedOne) {
  EXPECT_TRUE(processRunning(currentProcessId()));
  test::ProcessResult r = test::runProcess({GM_TEST_CHILD}, 30);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  size_t at = r.output.find("pid=");
  ASSERT_NE(at, std::string::npos) << r.output;
  unsigned ended = static_cast<unsigned>(std::stoul(r.output.substr(at + 4)));
  EXPECT_FALSE(processRunning(ended));
  EXPECT_FALSE(processRunning(0));
}

// The console's events as the watch reports them: Ctrl-C as SIGINT's
// number, Ctrl-Break as a termination request (SIGTERM's), the console
// window closed as the end of the session (SIGHUP's). After the last, Windows
// ends the program once the handler returns: the handler waits, so that the
// program ends by itself, its work cleaned up.
TEST(Win32Termination, ConsoleEventsReachTheWatchAsSignalNumbers) {
  for (int signal : {2, 15, 1}) {
    test::ProcessResult r = test::runProcess({GM_TEST_CHILD, "--watch"}, 30, {}, {signal, 1500});
    EXPECT_EQ(r.exitCode, 0) << signal << ": " << r.output << r.errors;
    EXPECT_EQ(withoutCarriageReturns(r.output), "ready\nrequest " + std::to_string(signal) + "\n");
  }
}

TEST(Win32Process, ProgramFolderAndVersionFromTheExecutable) {
  NativeProcessInfo self({});
  EXPECT_TRUE(nativeFileSystem().sameFile(self.programFolder(), GM_TEST_BINARY_DIR)) << self.programFolder();
  // The VERSIONINFO resource every program of the build carries.
  EXPECT_EQ(programVersionMajor(), GM_VERSION_MAJOR);
  EXPECT_EQ(programVersionMinor(), GM_VERSION_MINOR);
}

}  // namespace
}  // namespace gm
