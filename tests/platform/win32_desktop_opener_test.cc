// The shell's "open" as the desktop opener on Windows, for files it cannot
// open: its verdict tells a type without a program from other failures,
// in the system's words. The files' type is one no program registers, so
// nothing starts whatever the machine has installed.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/desktop_opener.h"
#include "platform/win32/system_errors.h"
#include "support/temp_dir.h"

namespace gm {
namespace {

constexpr const char* kTypeWithoutProgram = ".gridmorph-test-no-program";

TEST(Win32DesktopOpener, TellsATypeWithoutProgramFromOtherFailures) {
  test::TempDir dir;
  std::string file = dir.write(std::string("名簿 一覧") + kTypeWithoutProgram, "x");
  OpenOutcome none = nativeDesktopOpener().open(file);
  EXPECT_EQ(none.status, OpenOutcome::Status::kNoProgram) << none.reason;

  OpenOutcome missing = nativeDesktopOpener().open(dir / (std::string("missing") + kTypeWithoutProgram));
  EXPECT_EQ(missing.status, OpenOutcome::Status::kFailed);
  EXPECT_EQ(missing.reason, win32::systemErrorText(ERROR_FILE_NOT_FOUND));
}

TEST(Win32SystemErrorText, TheSystemsTextWithoutItsLineEndOrTheCode) {
  std::string text = win32::systemErrorText(ERROR_ACCESS_DENIED);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), ' ');
  EXPECT_NE(text, "エラー (5)");
  // A code the system has no text for.
  EXPECT_EQ(win32::systemErrorText(0x2000ABCDu), "エラー (536914893)");
}

}  // namespace
}  // namespace gm
