// The source's bytes as read, in pieces, each with its offset in the file.
//
// The first bytes are read ahead, to look for a byte-order mark, and handed
// out again as the first piece (less the mark, if skipHead says so). After
// a seek the pieces go on from the new offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/text_import.h"

namespace gm::engine {

class RawReader {
 public:
  struct Piece {
    std::string_view bytes;  // empty at the end
    uint64_t offset = 0;     // of bytes[0] in the file
  };

  RawReader(ByteSource& source, size_t readBytes);

  // Reads the first bytes: at least three (the longest mark) unless the
  // source holds fewer. Called once, before next().
  std::string_view readHead();
  // The first `n` bytes of the head are not handed out.
  void skipHead(size_t n) { headUsed_ = n; }

  // The next piece; it stays valid until the next call.
  Piece next();

  bool canSeek() const { return seekable_; }
  // The next piece begins at `offset` (only for sources that can seek).
  void seek(uint64_t offset);

 private:
  ByteSource& source_;
  bool seekable_;
  bool sourceDone_ = false;  // the source said it has no more
  std::vector<char> buffer_;
  std::string head_;
  size_t headUsed_ = 0;
  uint64_t offset_ = 0;  // of the next byte read from the source
};

}  // namespace gm::engine
