// An allocator for the model's large tables that are read at random (the
// string table's slots, offsets and arena): a block of 2 MiB or more is
// aligned to 2 MiB and marked for transparent huge pages, so that a random
// access costs one TLB entry per 2 MiB instead of per 4 KiB and a growing
// table takes one page fault per 2 MiB. Smaller blocks come from operator new.
#pragma once

#include <cstddef>
#include <new>

namespace gm::model {

inline constexpr size_t kHugePageSize = size_t{2} << 20;

// Memory for `bytes` (a multiple of kHugePageSize is allocated), aligned to
// kHugePageSize and marked for huge pages; throws std::bad_alloc. Free it
// with freeHugePageBlock.
void* allocateHugePages(size_t bytes);

// Zeroed memory for `bytes`; throws std::bad_alloc. A block of 2 MiB or more
// is a fresh mapping, aligned and marked like allocateHugePages: the kernel
// hands out its pages zeroed when they are first touched, so nobody clears
// it a second time and pages never touched cost nothing. Smaller blocks come
// from calloc. Release with freeZeroed, giving the same size.
void* allocateZeroed(size_t bytes);
void freeZeroed(void* p, size_t bytes);

template <typename T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(size_t n) {
    size_t bytes = n * sizeof(T);
    if (bytes < kHugePageSize) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(allocateHugePages(bytes));
  }
  void deallocate(T* p, size_t n) {
    if (n * sizeof(T) < kHugePageSize)
      ::operator delete(p);
    else
      freeHugePages(p);
  }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }

 private:
  static void freeHugePages(void* p);
};

void freeHugePageBlock(void* p);

template <typename T>
void HugePageAllocator<T>::freeHugePages(void* p) {
  freeHugePageBlock(p);
}

}  // namespace gm::model
