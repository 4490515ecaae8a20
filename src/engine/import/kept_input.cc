/*
 * Holds the way back to one input offset: a checkpoint, or a growing byte copy whose tail
 * replayFrom moves to a second buffer for takeReplay to hand out.
 */
#include "engine/import/kept_input.h"

namespace gm::engine {

void KeptInput::keepFrom(uint64_t offset, std::string_view last, uint64_t lastOffset,
                         const InputDecoder::Checkpoint& checkpoint) {
  if (keeping_ && offset_ == offset) {
    if (copies_) bytes_.append(last);
    return;
  }
  keeping_ = true;
  offset_ = offset;
  if (!copies_) {
    checkpoint_ = checkpoint;
    return;
  }
  // With lastOffset 100 and offset 130, the copy starts at byte 30 of last.
  bytes_.assign(last.substr(static_cast<size_t>(offset - lastOffset)));
}

void KeptInput::keepNothing() {
  keeping_ = false;
  if (bytes_.capacity() > readBytes_)
    std::string().swap(bytes_);
  else
    bytes_.clear();
}

void KeptInput::replayFrom(uint64_t offset) {
  replay_.assign(bytes_, static_cast<size_t>(offset - offset_));
  replayOffset_ = offset;
  keepNothing();
}

bool KeptInput::takeReplay(std::string_view& piece, uint64_t& offset) {
  if (replay_.empty()) return false;
  // The swap keeps the bytes alive in served_ while piece points into them.
  served_.swap(replay_);
  replay_.clear();
  piece = served_;
  offset = replayOffset_;
  return true;
}

}  // namespace gm::engine
