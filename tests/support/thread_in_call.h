// Waits, at most five seconds, until the thread `tid` of this process waits
// in the kernel in a system call that `isCall` takes for the one meant:
// Linux tells the number of the call a thread waits in, in
// /proc/self/task/TID/syscall. For a test that must act (send a signal,
// say) only once a call has begun waiting, not before. True when it did.
//
//   test::waitUntilThreadWaitsIn(tid, [](long call) { return call == SYS_write; });
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace gm::test {

inline bool waitUntilThreadWaitsIn(pid_t tid, const std::function<bool(long)>& isCall) {
  const std::string file = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  for (int i = 0; i < 5000; ++i) {
    std::ifstream in(file);
    long number = -1;
    if (in >> number && isCall(number)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace gm::test
