// Keeps the calling thread on a single core for as long as the object lives,
// so that code which splits its work across threads only when it may run on
// more than one core (platform/process.h, moreThanOneCore) takes its
// one-core way. The thread gets back the cores it had at the end.
//
//   for (bool oneCore : {false, true}) {
//     gm::test::OneCorePin pin(oneCore);
//     ...  // the same expectations either way
//   }
#pragma once

#include <memory>

namespace gm::test {

class OneCorePin {
 public:
  // Pins only when `pin`; where the system does not let it, nothing changes.
  explicit OneCorePin(bool pin = true);
  ~OneCorePin();
  OneCorePin(const OneCorePin&) = delete;
  OneCorePin& operator=(const OneCorePin&) = delete;

  bool pinned() const { return saved_ != nullptr; }

 private:
  struct SavedCores;  // the cores the thread had, in the system's own form
  std::unique_ptr<SavedCores> saved_;
};

}  // namespace gm::test
