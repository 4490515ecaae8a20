// A program the Windows platform tests start (win32_process_test.cc):
//   win32_test_child ARGS...   prints each argument of programArguments()
//                              as "[arg]", then "line=" and commandLine()
//   win32_test_child --watch   prints "ready", then "request N" for the
//                              first termination request, and ends (at the
//                              latest after 20 s, with exit code 3)
// Output is UTF-8, whatever the console's code page.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/process.h"
#include "platform/termination.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = gm::programArguments(argc, argv);
  if (args.size() == 1 && args[0] == "--watch") {
    gm::TerminationWatch watch([](int signal) {
      std::printf("request %d\n", signal);
      std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0; i < 2000 && gm::TerminationWatch::requested() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the callback's line comes first
    return gm::TerminationWatch::requested() ? 0 : 3;
  }
  for (const std::string& a : args) std::printf("[%s]\n", a.c_str());
  std::printf("line=%s\n", gm::NativeProcessInfo({}).commandLine().c_str());
  std::printf("pid=%u\n", gm::currentProcessId());
  return 0;
}
