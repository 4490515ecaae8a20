// Pinning through the thread's CPU affinity (pid 0 is the calling thread).
#include "support/platform/cores.h"

#include <sched.h>

namespace gm::test {

struct OneCorePin::SavedCores {
  cpu_set_t cores{};
};

OneCorePin::OneCorePin(bool pin) {
  if (!pin) return;
  auto saved = std::make_unique<SavedCores>();
  if (::sched_getaffinity(0, sizeof saved->cores, &saved->cores) != 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(::sched_getcpu(), &one);
  if (::sched_setaffinity(0, sizeof one, &one) == 0) saved_ = std::move(saved);
}

OneCorePin::~OneCorePin() {
  if (saved_) ::sched_setaffinity(0, sizeof saved_->cores, &saved_->cores);
}

}  // namespace gm::test
