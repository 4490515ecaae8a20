// The bytes of a text file as the tokenizers see them: the byte-order mark
// removed, UTF-16 turned into UTF-8, and the encoding of the rest decided
// before the first non-ASCII byte is handed on.
//
// Encoding: a byte-order mark decides at once. Otherwise ASCII passes
// through undecided (it reads the same in UTF-8 and CP932); from the first
// piece that holds a byte ≥ 0x80 on, pieces are gathered until they hold
// kDetectSequences multi-byte sequences, or kDetectBytes, or the file ends,
// and those sequences decide (encoding_detector.h) before any of the
// gathered bytes is handed on. A file therefore gets one encoding, chosen
// from 100,000 of its multi-byte sequences (or all of them); should a later
// part be in another encoding, its bytes still arrive, undecodable ones as
// U+FFFD, counted.
//
// Going back: a quoted field that never closes is read again from its
// quote. While a tokenizer has a quote open it says keepFrom(offset); a
// source that can seek is simply read again from there later, otherwise the
// bytes from the quote on are kept in memory, up to kMaxKeptBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/field_decoder.h"
#include "engine/import/text_import.h"
#include "engine/import/utf16_transcoder.h"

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
  static constexpr size_t kDetectBytes = 4 * 1024 * 1024;
  static constexpr uint64_t kDetectSequences = 100'000;
  static constexpr size_t kMaxKeptBytes = 64 * 1024 * 1024;

  explicit InputStream(ByteSource& source);

  // The next piece; false at the end. The piece stays valid until the next
  // call.
  bool next(Chunk& chunk);

  // The encoding chosen (CP932 for pure ASCII).
  TextEncoding encoding() const { return encoding_.value_or(TextEncoding::Cp932); }

  // Called after each piece while a quote is open at `offset` (inside the
  // last piece or an earlier one), and keepNothing() when none is open.
  void keepFrom(uint64_t offset);
  void keepNothing();
  // The quote has been open for more bytes than may be kept (only for
  // sources that cannot seek).
  bool keptTooMuch() const { return !seekable_ && kept_.size() > kMaxKeptBytes; }
  // The next piece starts at `offset`, which lies at or after the offset
  // being kept.
  void rewindTo(uint64_t offset);

 private:
  struct RawPiece {
    std::string_view bytes;
    uint64_t rawOffset = 0;
  };
  // Where a piece of UTF-16 input began, to transcode it again after a seek.
  struct Checkpoint {
    uint64_t rawOffset = 0;
    uint64_t streamOffset = 0;
    Utf16Transcoder::State state;
  };

  void start();
  RawPiece readRaw();
  // The next bytes for the tokenizers, before any skipping; empty with
  // `atEnd_` set at the end.
  std::string_view produce();
  std::string_view gatherAndDecide(std::string_view first);

  ByteSource& source_;
  bool seekable_;
  bool started_ = false;
  bool atEnd_ = false;
  bool sourceDone_ = false;    // the source said it has no more
  bool transcoderFinished_ = false;
  size_t bomLength_ = 0;
  std::optional<TextEncoding> encoding_;
  ByteForm form_ = ByteForm::Cp932;
  std::optional<Utf16Transcoder> utf16_;

  std::vector<char> readBuffer_;
  std::string head_;           // the first bytes, read to look for a byte-order mark
  size_t headUsed_ = 0;
  uint64_t rawOffset_ = 0;     // of the next byte read from the source
  std::string produced_;       // transcoded UTF-16 or the detection window
  uint64_t streamOffset_ = 0;  // of the next byte produced
  uint64_t skip_ = 0;          // bytes still to drop after a seek into a UTF-16 piece
  Checkpoint current_;         // of the last UTF-16 piece produced

  Chunk last_;
  bool keeping_ = false;
  uint64_t keptOffset_ = 0;
  std::string kept_;           // bytes from keptOffset_ on (sources that cannot seek)
  Checkpoint keptCheckpoint_;  // UTF-16 sources that can seek
  std::string replay_;         // kept bytes to hand on again after a rewind
  uint64_t replayOffset_ = 0;
  std::string served_;         // the replay piece being handed on
};

}  // namespace gm::engine
