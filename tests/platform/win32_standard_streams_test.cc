// The standard streams on Windows as the converter needs them: whether
// standard error is a console, and reading standard input so that a
// termination request ends the wait. Each test puts its own pipe in the
// place of the stream and restores it.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "base/error.h"
#include "platform/standard_streams.h"
#include "platform/termination.h"

namespace gm {
namespace {

// Runs `body` with standard handle `which` replaced by `replacement`.
void withStandardHandle(DWORD which, HANDLE replacement, const std::function<void()>& body) {
  HANDLE saved = ::GetStdHandle(which);
  ::SetStdHandle(which, replacement);
  body();
  ::SetStdHandle(which, saved);
}

TEST(Win32StandardStreams, APipeIsNoConsole) {
  HANDLE read, write;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  withStandardHandle(STD_ERROR_HANDLE, write, [] { EXPECT_FALSE(standardErrorIsTerminal()); });
  ::CloseHandle(read);
  ::CloseHandle(write);
}

TEST(Win32StandardStreams, ReadsStandardInputToItsEnd) {
  HANDLE read, write;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(write, "a,b\r\n", 5, &written, nullptr));
  ::CloseHandle(write);
  withStandardHandle(STD_INPUT_HANDLE, read, [] {
    char buffer[16];
    ASSERT_EQ(readStandardInput(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "a,b\r\n");
    EXPECT_EQ(readStandardInput(buffer, sizeof buffer), 0u);
  });
  ::CloseHandle(read);
}

// The writer keeps the pipe open and sends nothing, and Ctrl-C comes while
// the read waits (delivered as the console delivers it: kernel32's
// CtrlRoutine on a thread of the process). Should the read not end, the
// writer's end is closed after a while, so that the test fails rather than
// hangs.
TEST(Win32StandardStreams, ATerminationRequestEndsTheWaitForInput) {
  HANDLE read, write;
  ASSERT_TRUE(::CreatePipe(&read, &write, nullptr, 0));
  TerminationWatch watch([](int) {});
  auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
  ASSERT_NE(routine, nullptr);
  HANDLE readEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread requester([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    HANDLE t = ::CreateThread(nullptr, 0, routine, reinterpret_cast<void*>(uintptr_t{CTRL_C_EVENT}), 0, nullptr);
    if (t) ::CloseHandle(t);
    ::WaitForSingleObject(readEnded, 5000);
    ::CloseHandle(write);
  });
  int number = 0;
  withStandardHandle(STD_INPUT_HANDLE, read, [&] {
    char buffer[16];
    try {
      readStandardInput(buffer, sizeof buffer);
    } catch (const Error& e) {
      number = e.number();
    }
  });
  ::SetEvent(readEnded);
  requester.join();
  ::CloseHandle(readEnded);
  ::CloseHandle(read);
  EXPECT_EQ(number, err::kUserInterrupt);
  EXPECT_EQ(TerminationWatch::requested(), 2);
}

}  // namespace
}  // namespace gm
