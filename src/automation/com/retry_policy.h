// When a call to a busy server is tried again. Excel turns calls away while
// it is busy (recalculating, opening a workbook, showing a dialog of its
// own) with SERVERCALL_RETRYLATER; COM then asks the caller's message
// filter (IMessageFilter::RetryRejectedCall) and retries after the delay it
// gives, or fails the call with RPC_E_CALL_REJECTED when it gives -1. A
// call can also come back as RPC_E_SERVERCALL_RETRYLATER itself (a thread
// without a message filter, a COM that does not retry, such as Wine's):
// ComObject then retries it on the same terms. Either way a busy server is
// waited for up to a limit, and then the call fails and is reported.
// Plain C++, so that the policy is tested on every system.
#pragma once

#include <cstdint>

namespace gm::com {

struct BusyRetry {
  // How long to wait before each retry.
  uint32_t delayMilliseconds;
  // How long one call waits for a busy server in all before it fails.
  uint32_t limitMilliseconds;
};

// Half a minute covers what keeps Excel busy on its own for a while (a
// recalculation, opening or saving a large workbook, starting up with its
// add-ins). What keeps it busy longer is mostly something only the user can
// end in Excel (a dialog, a cell being edited), and meanwhile the user of
// this program sees nothing but a busy pointer: past this limit the report,
// which says what happened, serves them better than a wait that looks like
// a hang. The conversion can simply be run again.
inline constexpr uint32_t kBusyLimitMilliseconds = 30000;
inline constexpr BusyRetry kBusyRetry{250, kBusyLimitMilliseconds};

// The answer for RetryRejectedCall: the delay in milliseconds, or -1 (give
// up) for a call that was refused outright or that has waited the limit.
// `retryLater` is true for SERVERCALL_RETRYLATER, false for
// SERVERCALL_REJECTED; `elapsedMilliseconds` is the time since the call
// was first made.
int32_t retryDelay(const BusyRetry& retry, bool retryLater, uint32_t elapsedMilliseconds);

}  // namespace gm::com
