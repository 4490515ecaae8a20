#include "platform/memory.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace gm {

void* allocateAligned(size_t alignment, size_t bytes) {
  void* p = std::aligned_alloc(alignment, bytes);
  if (!p) throw std::bad_alloc();
  return p;
}

void freeAligned(void* p) { std::free(p); }

void* mapZeroedPages(size_t alignment, size_t bytes) {
  // One alignment unit more than needed, then the ends trimmed so that the
  // block starts on its boundary.
  void* raw = ::mmap(nullptr, bytes + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  uintptr_t begin = reinterpret_cast<uintptr_t>(raw);
  uintptr_t aligned = (begin + alignment - 1) / alignment * alignment;
  if (aligned > begin) ::munmap(raw, aligned - begin);
  if (uintptr_t tail = begin + alignment - aligned) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  return reinterpret_cast<void*>(aligned);
}

void unmapPages(void* p, size_t bytes) { ::munmap(p, bytes); }

void adviseHugePages([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
  ::madvise(p, bytes, MADV_HUGEPAGE);  // only a hint: failure changes nothing
#endif
}

bool preparePagesForWriting([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#if defined(__linux__)
  // MADV_POPULATE_WRITE (Linux 5.14) faults the pages in as writes would,
  // leaving what they hold; older kernels refuse it with EINVAL.
  constexpr int kPopulateWrite = 23;
  constexpr uintptr_t kPage = 4096;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(p) / kPage * kPage;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes + kPage - 1) / kPage * kPage;
  if (end <= begin) return true;
  if (::madvise(reinterpret_cast<void*>(begin), end - begin, kPopulateWrite) == 0) return true;
  return errno != EINVAL;
#else
  return false;
#endif
}

}  // namespace gm
