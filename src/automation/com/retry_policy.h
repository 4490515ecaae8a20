// When a rejected call to a busy server is tried again. Excel turns calls
// away while it is busy (recalculating, showing a dialog) with
// SERVERCALL_RETRYLATER; COM then asks the caller's message filter
// (IMessageFilter::RetryRejectedCall) and retries after the delay it gives.
// Plain C++, so that the policy is tested on every system.
#pragma once

#include <cstdint>

namespace gm::com {

// How long to wait before retrying, between polls.
inline constexpr uint32_t kRetryDelayMilliseconds = 250;
// How long a busy server is waited for in all before the call fails.
inline constexpr uint32_t kRetryLimitMilliseconds = 120000;

// The answer for RetryRejectedCall: the delay in milliseconds, or -1 (give
// up) for a call that was refused outright or that has waited too long.
// `retryLater` is true for SERVERCALL_RETRYLATER, false for
// SERVERCALL_REJECTED; `elapsedMilliseconds` is the time since the call
// was first made.
int32_t retryDelay(bool retryLater, uint32_t elapsedMilliseconds);

}  // namespace gm::com
