/*
 * Hands out pieces with their stream offsets, taking kept bytes before new ones from the decoder.
 * rewindTo either starts such a replay or seeks, leaving next to drop what precedes the wanted
 * offset.
 */
#include "engine/import/input_stream.h"

#include <algorithm>

namespace gm::engine {

InputStream::InputStream(ByteSource& source) : reader_(source, kReadBytes), kept_(!source.canSeek(), kReadBytes) {}

bool InputStream::next(Chunk& chunk) {
  if (!started_) {
    started_ = true;
    decoder_.start(reader_);
  }
  auto hand = [&](std::string_view piece, uint64_t offset) {
    // The form is read after produce, which may just have decided it.
    chunk = Chunk{piece.data(), piece.size(), offset, decoder_.form()};
    last_ = chunk;
    return true;
  };
  std::string_view piece;
  uint64_t offset;
  if (kept_.takeReplay(piece, offset)) return hand(piece, offset);
  while (!atEnd_) {
    if (!decoder_.produce(reader_, streamOffset_, piece)) {
      atEnd_ = true;
      break;
    }
    offset = streamOffset_;
    streamOffset_ += piece.size();
    if (skip_ > 0) {
      size_t drop = static_cast<size_t>(std::min<uint64_t>(skip_, piece.size()));
      piece.remove_prefix(drop);
      // With skip_ 10, a 4-byte piece is dropped whole and an 8-byte one then loses 6.
      offset += drop;
      skip_ -= drop;
    }
    if (!piece.empty()) return hand(piece, offset);
  }
  return false;
}

void InputStream::rewindTo(uint64_t offset) {
  if (!reader_.canSeek()) {
    kept_.replayFrom(offset);
    return;
  }
  InputDecoder::Checkpoint from = decoder_.resumeAt(offset, kept_.checkpoint());
  reader_.seek(from.rawOffset);
  streamOffset_ = from.streamOffset;
  // Zero unless the input is UTF-16, where the checkpoint may lie earlier.
  skip_ = offset - from.streamOffset;
  atEnd_ = false;
  keepNothing();
}

}  // namespace gm::engine
