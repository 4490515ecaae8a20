/*
 * Chooses a rejected call's delay: for retryLater, 119999 ms gives 250 and 120000 gives -1.
 */
#include "automation/com/retry_policy.h"

namespace gm::com {

int32_t retryDelay(bool retryLater, uint32_t elapsedMilliseconds) {
  if (!retryLater || elapsedMilliseconds >= kRetryLimitMilliseconds) return -1;
  return static_cast<int32_t>(kRetryDelayMilliseconds);
}

}  // namespace gm::com
