// What it takes to go back to an offset of the input: a quoted field that
// never closes is read again from its quote. While a tokenizer has a quote
// open, the input from the quote on is kept: for a source that can seek,
// as a checkpoint to read it again from; otherwise as a copy of its bytes,
// up to kMaxKeptBytes, handed on again after a rewind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/import/input_decoder.h"

namespace gm::engine {

class KeptInput {
 public:
  static constexpr size_t kMaxKeptBytes = 64 * 1024 * 1024;

  // `copies`: the source cannot seek, so the bytes themselves are kept.
  KeptInput(bool copies, size_t readBytes) : copies_(copies), readBytes_(readBytes) {}

  // Keeps the input from `offset` on, which lies in `last` (the piece just
  // handed on, beginning at `lastOffset`) or, when the same offset is kept
  // already, in an earlier one. `checkpoint` is where to read `offset` again.
  void keepFrom(uint64_t offset, std::string_view last, uint64_t lastOffset,
                const InputDecoder::Checkpoint& checkpoint);
  void keepNothing();
  bool keptTooMuch() const { return copies_ && bytes_.size() > kMaxKeptBytes; }

  const InputDecoder::Checkpoint& checkpoint() const { return checkpoint_; }

  // For copies: the kept bytes from `offset` on are handed on again (by
  // takeReplay), and nothing is kept any more.
  void replayFrom(uint64_t offset);
  // The bytes to hand on again, once; valid until the next call.
  bool takeReplay(std::string_view& piece, uint64_t& offset);

 private:
  const bool copies_;
  const size_t readBytes_;  // copies larger than a read are not held on to
  bool keeping_ = false;
  uint64_t offset_ = 0;
  std::string bytes_;                    // from offset_ on (copies)
  InputDecoder::Checkpoint checkpoint_;  // (sources that can seek)
  std::string replay_;                   // kept bytes to hand on again after a rewind
  uint64_t replayOffset_ = 0;
  std::string served_;  // the replay piece being handed on
};

}  // namespace gm::engine
