/*
 * Serves large blocks from memory aligned to and advised for huge pages, and small zeroed ones
 * from calloc.
 */
#include "model/huge_page_allocator.h"

#include <cstdlib>
#include <new>

#include "platform/memory.h"

namespace gm::model {
namespace {

// Rounds up: 3 MiB becomes 4 MiB, while 2 MiB stays as it is.
size_t roundToHugePages(size_t bytes) { return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize; }

}  // namespace

void* allocateHugePages(size_t bytes) {
  size_t rounded = roundToHugePages(bytes);
  void* p = allocateAligned(kHugePageSize, rounded);
  adviseHugePages(p, rounded);
  return p;
}

void freeHugePageBlock(void* p) { freeAligned(p); }

void* allocateZeroed(size_t bytes) {
  if (bytes < kHugePageSize) {
    // calloc may return null for zero bytes, which would look like a failure, so one is asked for.
    void* p = std::calloc(bytes ? bytes : 1, 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  size_t rounded = roundToHugePages(bytes);
  void* p = mapZeroedPages(kHugePageSize, rounded);
  adviseHugePages(p, rounded);
  return p;
}

void freeZeroed(void* p, size_t bytes) {
  if (!p) return;
  // The size picks the release call, so it must match the one allocated.
  if (bytes < kHugePageSize)
    std::free(p);
  else
    unmapPages(p, roundToHugePages(bytes));
}

}  // namespace gm::model
