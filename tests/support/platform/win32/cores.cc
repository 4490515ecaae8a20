// Pinning through the thread's affinity mask, to the core it runs on now.
#include "support/platform/cores.h"

#include <windows.h>

namespace gm::test {

struct OneCorePin::SavedCores {
  DWORD_PTR mask = 0;
};

OneCorePin::OneCorePin(bool pin) {
  if (!pin) return;
  DWORD core = ::GetCurrentProcessorNumber();
  if (core >= sizeof(DWORD_PTR) * 8) return;
  auto saved = std::make_unique<SavedCores>();
  saved->mask = ::SetThreadAffinityMask(::GetCurrentThread(), DWORD_PTR{1} << core);
  if (saved->mask != 0) saved_ = std::move(saved);
}

OneCorePin::~OneCorePin() {
  if (saved_) ::SetThreadAffinityMask(::GetCurrentThread(), saved_->mask);
}

}  // namespace gm::test
