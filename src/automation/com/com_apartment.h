// The calling thread's COM apartment, for as long as this object lives:
// CoInitializeEx (apartment-threaded, as Excel's clients are) and, for that
// thread, a message filter that retries calls a busy server turns away, on
// the terms of a BusyRetry (retry_policy.h), which ComObject's own retries
// on the thread follow too. All of it is undone on destruction, on the same
// thread. Windows only.
#pragma once

#include <objidl.h>

#include "automation/com/com_ptr.h"
#include "automation/com/retry_policy.h"

namespace gm::com {

class ComApartment {
 public:
  // Error 429 when COM cannot be entered at all. A test gives a shorter
  // `retry` than the program's, so that a busy server is given up soon.
  explicit ComApartment(BusyRetry retry = kBusyRetry);
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  BusyRetry retry_;
  const BusyRetry* previousRetry_ = nullptr;
  bool entered_ = false;
  bool filterRegistered_ = false;
  ComPtr<IMessageFilter> previousFilter_;
};

// The terms on which calls from this thread wait for a busy server: those
// of the innermost ComApartment alive on it, else kBusyRetry.
const BusyRetry& busyRetryOfThisThread();

// The message filter ComApartment registers; for tests of its answers.
ComPtr<IMessageFilter> newRetryingMessageFilter(BusyRetry retry = kBusyRetry);

}  // namespace gm::com
