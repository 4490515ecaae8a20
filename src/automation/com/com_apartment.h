// The calling thread's COM apartment, for as long as this object lives:
// CoInitializeEx (apartment-threaded, as Excel's clients are) and, for that
// thread, a message filter that retries calls a busy server turns away
// (retry_policy.h). Both are undone on destruction, on the same thread.
// Windows only.
#pragma once

#include <objidl.h>

#include "automation/com/com_ptr.h"

namespace gm::com {

class ComApartment {
 public:
  // Error 429 when COM cannot be entered at all.
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool entered_ = false;
  bool filterRegistered_ = false;
  ComPtr<IMessageFilter> previousFilter_;
};

// The message filter ComApartment registers; for tests of its answers.
ComPtr<IMessageFilter> newRetryingMessageFilter();

}  // namespace gm::com
