#include "xls/huge_page_allocator.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace gm::xls {

void* allocateHugePages(size_t bytes) {
  size_t rounded = (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  void* p = std::aligned_alloc(kHugePageSize, rounded);
  if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(p, rounded, MADV_HUGEPAGE);  // only a hint: failure changes nothing
#endif
  return p;
}

void freeHugePageBlock(void* p) { std::free(p); }

}  // namespace gm::xls
