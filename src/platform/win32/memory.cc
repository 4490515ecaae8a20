#include "platform/memory.h"

#include <windows.h>

#include <malloc.h>

#include <cstdint>
#include <new>

namespace gm {

void* allocateAligned(size_t alignment, size_t bytes) {
  void* p = ::_aligned_malloc(bytes, alignment);
  if (!p) throw std::bad_alloc();
  return p;
}

void freeAligned(void* p) { ::_aligned_free(p); }

void* mapZeroedPages(size_t alignment, size_t bytes) {
  // VirtualAlloc places a block on the allocation granularity (64 KB) and
  // can release it only whole, so a larger alignment is had by reserving
  // one alignment unit more, releasing it, and taking the aligned part of
  // that same range. Another thread may take the range in between: then
  // the search starts again.
  SYSTEM_INFO system;
  ::GetSystemInfo(&system);
  if (alignment <= system.dwAllocationGranularity) {
    void* p = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!p) throw std::bad_alloc();
    return p;
  }
  for (int attempt = 0; attempt < 16; ++attempt) {
    void* raw = ::VirtualAlloc(nullptr, bytes + alignment, MEM_RESERVE, PAGE_NOACCESS);
    if (!raw) throw std::bad_alloc();
    uintptr_t aligned = (reinterpret_cast<uintptr_t>(raw) + alignment - 1) / alignment * alignment;
    ::VirtualFree(raw, 0, MEM_RELEASE);
    void* p = ::VirtualAlloc(reinterpret_cast<void*>(aligned), bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (p) return p;
  }
  throw std::bad_alloc();
}

void unmapPages(void* p, size_t) { ::VirtualFree(p, 0, MEM_RELEASE); }

void adviseHugePages(void*, size_t) {
  // Large pages on Windows need a privilege users do not have; the hint is
  // not given.
}

// Windows has no call that faults pages in for writing without writing
// them; PrefetchVirtualMemory reads file-backed pages only.
bool preparePagesForWriting(void*, size_t) { return false; }

}  // namespace gm
