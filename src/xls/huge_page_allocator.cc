/*
 * Allocates large memory blocks aligned to huge pages and, where the platform offers it, hints the
 * kernel to back them with such pages. The two pairs must not be mixed: allocateHugePages goes
 * with freeHugePageBlock, allocateZeroed with freeZeroed. Both allocators throw std::bad_alloc on
 * failure.
 */
#include "xls/huge_page_allocator.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace gm::xls {

namespace {
size_t roundToHugePages(size_t bytes) { return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize; }
}  // namespace

void* allocateHugePages(size_t bytes) {
  size_t rounded = roundToHugePages(bytes);
  // std::aligned_alloc expects a size that is a multiple of the alignment, hence the rounding. The
  // block's contents are uninitialised.
  void* p = std::aligned_alloc(kHugePageSize, rounded);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, rounded, MADV_HUGEPAGE);  // only a hint: failure changes nothing
#endif
  return p;
}

void freeHugePageBlock(void* p) { std::free(p); }

#ifdef __linux__

void* allocateZeroed(size_t bytes) {
  if (bytes < kHugePageSize) {
    void* p = std::calloc(bytes ? bytes : 1, 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  // One huge page more than needed, then the ends trimmed so that the block
  // starts on a 2 MiB boundary.
  size_t rounded = roundToHugePages(bytes);
  void* raw = ::mmap(nullptr, rounded + kHugePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
  uintptr_t aligned = (begin + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  // If the mapping starts 0.5 MiB past a boundary, 1.5 MiB goes at the front and 0.5 MiB at the
  // tail.
  if (aligned > begin) ::munmap(raw, aligned - begin);
  if (uintptr_t tail = begin + kHugePageSize - aligned) ::munmap(reinterpret_cast<void*>(aligned + rounded), tail);
  void* p = reinterpret_cast<void*>(aligned);
  ::madvise(p, rounded, MADV_HUGEPAGE);  // only a hint: failure changes nothing
  return p;
}

// `bytes` must be the size given to allocateZeroed: it selects free or munmap and yields the
// mapped length.
void freeZeroed(void* p, size_t bytes) {
  if (!p) return;
  if (bytes < kHugePageSize) std::free(p);
  else ::munmap(p, roundToHugePages(bytes));
}

#else

void* allocateZeroed(size_t bytes) {
  void* p = std::calloc(bytes ? bytes : 1, 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void freeZeroed(void* p, size_t) { std::free(p); }

#endif

}  // namespace gm::xls
