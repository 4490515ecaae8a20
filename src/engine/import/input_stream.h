// The bytes of a text file as the tokenizers see them: the byte-order mark
// removed, UTF-16 turned into UTF-8, and the encoding of the rest decided
// before the first non-ASCII byte is handed on (input_decoder.h).
//
// Going back: a quoted field that never closes is read again from its
// quote. While a tokenizer has a quote open it says keepFrom(offset); a
// source that can seek is simply read again from there later, otherwise the
// bytes from the quote on are kept in memory, up to kMaxKeptBytes
// (kept_input.h).
//
// Three parts do the work: a RawReader reads the source in pieces, an
// InputDecoder turns them into the tokenizers' bytes, a KeptInput holds what
// a rewind needs. The stream itself counts the offsets it hands on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/import/field_decoder.h"
#include "engine/import/input_decoder.h"
#include "engine/import/kept_input.h"
#include "engine/import/raw_reader.h"
#include "engine/import/text_import.h"

namespace gm::engine {

struct Chunk {
  const char* data = nullptr;
  size_t size = 0;
  uint64_t offset = 0;  // of data[0], counted in the bytes the tokenizers see
  ByteForm form = ByteForm::Cp932;
};

class InputStream {
 public:
  static constexpr size_t kReadBytes = 256 * 1024;
  static constexpr size_t kMaxKeptBytes = KeptInput::kMaxKeptBytes;

  explicit InputStream(ByteSource& source);

  // The next piece; false at the end. The piece stays valid until the next
  // call.
  bool next(Chunk& chunk);

  // The encoding chosen (CP932 for pure ASCII).
  TextEncoding encoding() const { return decoder_.encoding(); }

  // Called after each piece while a quote is open at `offset` (inside the
  // last piece or an earlier one), and keepNothing() when none is open.
  void keepFrom(uint64_t offset) {
    kept_.keepFrom(offset, std::string_view(last_.data, last_.size), last_.offset, decoder_.checkpointFor(offset));
  }
  void keepNothing() { kept_.keepNothing(); }
  // The quote has been open for more bytes than may be kept (only for
  // sources that cannot seek).
  bool keptTooMuch() const { return kept_.keptTooMuch(); }
  // The next piece starts at `offset`, which lies at or after the offset
  // being kept.
  void rewindTo(uint64_t offset);

 private:
  RawReader reader_;
  InputDecoder decoder_;
  KeptInput kept_;
  bool started_ = false;
  bool atEnd_ = false;
  uint64_t streamOffset_ = 0;  // of the next byte produced
  uint64_t skip_ = 0;          // bytes still to drop after a seek into a UTF-16 piece
  Chunk last_;
};

}  // namespace gm::engine
