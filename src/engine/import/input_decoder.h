// Decides a text file's encoding and turns UTF-16 into UTF-8: the raw
// pieces become the bytes the tokenizers see.
//
// A byte-order mark decides at once. Otherwise ASCII passes through
// undecided (it reads the same in UTF-8 and CP932); from the first piece
// that holds a byte ≥ 0x80 on, pieces are gathered until they hold
// kDetectSequences multi-byte sequences, or kDetectBytes, or the file ends,
// and those sequences decide (encoding_detector.h) before any of the
// gathered bytes is handed on. A file therefore gets one encoding, chosen
// from 100,000 of its multi-byte sequences (or all of them); should a later
// part be in another encoding, its bytes still arrive, undecodable ones as
// U+FFFD, counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/import/field_decoder.h"
#include "engine/import/raw_reader.h"
#include "engine/import/text_import.h"
#include "engine/import/utf16_transcoder.h"

namespace gm::engine {

class InputDecoder {
 public:
  static constexpr size_t kDetectBytes = 4 * 1024 * 1024;
  static constexpr uint64_t kDetectSequences = 100'000;

  // Where reading may start again, and what the decoder carried there: the
  // beginning of a UTF-16 piece, or any offset of other input.
  struct Checkpoint {
    uint64_t rawOffset = 0;
    uint64_t streamOffset = 0;  // counted in the bytes the tokenizers see
    Utf16Transcoder::State state;
  };

  // Looks for a byte-order mark in the reader's first bytes (and has the
  // reader skip it).
  void start(RawReader& reader);

  // The next bytes, beginning at `streamOffset`, into `out` (valid until the
  // next call; it may be empty, e.g. half a UTF-16 code unit); false at the end.
  bool produce(RawReader& reader, uint64_t streamOffset, std::string_view& out);

  // Where to read again from to see `offset` once more, when it lies in the
  // last piece produced.
  Checkpoint checkpointFor(uint64_t offset) const;
  // Gets ready to produce from `offset` again, given the checkpoint taken
  // for an offset at or before it: returns where the reader must seek to and
  // the stream offset of what follows, which may lie before `offset`.
  Checkpoint resumeAt(uint64_t offset, const Checkpoint& kept);

  // The encoding chosen (CP932 for pure ASCII).
  TextEncoding encoding() const { return encoding_.value_or(TextEncoding::Cp932); }
  ByteForm form() const { return form_; }

 private:
  std::string_view gatherAndDecide(RawReader& reader, std::string_view first);

  size_t bomLength_ = 0;
  std::optional<TextEncoding> encoding_;
  ByteForm form_ = ByteForm::Cp932;
  std::optional<Utf16Transcoder> utf16_;
  bool transcoderFinished_ = false;
  Checkpoint current_;    // of the last UTF-16 piece produced
  std::string produced_;  // transcoded UTF-16 or the detection window
};

}  // namespace gm::engine
