/*
 * Decides whether a busy call waits again: with kBusyRetry, 29999 elapsed gives 250 and 30000
 * gives -1.
 */
#include "automation/com/retry_policy.h"

namespace gm::com {

int32_t retryDelay(const BusyRetry& retry, bool retryLater, uint32_t elapsedMilliseconds) {
  if (!retryLater || elapsedMilliseconds >= retry.limitMilliseconds) return -1;
  return static_cast<int32_t>(retry.delayMilliseconds);
}

}  // namespace gm::com
