#include "model/pages_ahead.h"

#include <algorithm>

#include "platform/memory.h"

namespace gm::model {

bool PagesAhead::prepareStep() {
  if (!possible_) return false;
  std::array<Block, kBlocks> blocks;
  {
    std::lock_guard lock(mutex_);
    blocks = published_;
  }
  for (size_t i = 0; i < kBlocks; ++i) {
    const Block& block = blocks[i];
    Progress& progress = progress_[i];
    if (!block.begin || block.capacity == 0) continue;
    if (progress.begin != block.begin) progress = Progress{block.begin, 0};  // a new block: the table grew
    const size_t target = block.wholly ? block.capacity : std::min(block.capacity, block.used + kLead);
    const size_t from = std::max(progress.done, block.wholly ? size_t{0} : block.used);
    if (from >= target) continue;
    const size_t n = std::min(kStep, target - from);
    // The block may be given up by the writer meanwhile: the call then
    // finds nothing mapped there, or pages of some other block, whose
    // bytes it leaves as they are.
    if (!preparePagesForWriting(const_cast<char*>(static_cast<const char*>(block.begin)) + from, n)) {
      possible_ = false;
      return false;
    }
    progress.done = from + n;
    return true;
  }
  return false;
}

}  // namespace gm::model
