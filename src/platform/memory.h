// Large blocks of memory straight from the operating system, for the
// model's big tables. Each throws std::bad_alloc when none is to be had.
#pragma once

#include <cstddef>

namespace gm {

// `bytes` (a multiple of `alignment`) aligned to `alignment`; release with
// freeAligned.
void* allocateAligned(size_t alignment, size_t bytes);
void freeAligned(void* p);

// A fresh mapping of `bytes` (a multiple of `alignment`, itself a multiple
// of the page size) aligned to `alignment`, whose pages the system hands
// out zeroed when they are first touched; release with unmapPages, giving
// the same size.
void* mapZeroedPages(size_t alignment, size_t bytes);
void unmapPages(void* p, size_t bytes);

// Asks for transparent huge pages over the block. Only a hint.
void adviseHugePages(void* p, size_t bytes);

// Has the system set up the pages of [p, p + bytes) for writing now, as the
// first write to each would, without changing a byte of them: a thread
// with nothing else to do can take that work off the one that will write
// them. The range may be in use by another thread. Returns false where the
// system has no such call (then nothing was done and later calls will not
// do anything either); a range that is not mapped is skipped.
bool preparePagesForWriting(void* p, size_t bytes);

}  // namespace gm
