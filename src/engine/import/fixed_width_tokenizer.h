// Splits fixed-width records into fields for a FieldHandler, by position:
// the delimited tokenizer's counterpart, feeding the same handler.
//
// Positions count single-byte units of the record's CP932 form: for CP932
// input each byte is one; for UTF-8 input a character counts what it takes
// in CP932 (gm::cp932Width: 1 for ASCII and half-width katakana, else 2,
// also for the U+FFFD that replaces an undecodable piece).
//
// Columns: the distinct start positions in ascending order; column 0 always
// begins at the record's start (text before the smallest start is not
// skipped), column k+1 at the k-th start above it, and the last column takes
// the rest of the record. A character belongs to the column in which its
// first byte lies, so a double-byte character across a boundary stays whole.
// Blanks (U+0020) at the end of a field are padding and dropped; quotes are
// ordinary. Records end at CR LF, LF or CR, as in delimited text.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/import/field_handler.h"
#include "engine/import/input_stream.h"
#include "platform/cp932.h"

namespace gm::engine {

class FixedWidthTokenizer {
 public:
  FixedWidthTokenizer(const std::vector<int32_t>& fieldStarts, FieldHandler& handler);

  void feed(const Chunk& chunk);
  void finish();

 private:
  enum class State : uint8_t {
    Normal,
    AfterCR,    // an LF right here belongs to the CR before
    Cp932Lead,  // a CP932 lead byte waits for its second byte
    Utf8Tail,   // inside a multi-byte UTF-8 sequence
  };

  // Each reads from `p` (< end) in its state and returns where it stopped.
  const unsigned char* readAfterCR(const unsigned char* p);
  const unsigned char* readCp932Second(const unsigned char* p);
  const unsigned char* readUtf8Tail(const unsigned char* p);
  const unsigned char* readNormal(const unsigned char* p, const unsigned char* end, bool utf8);
  // The runs and characters that Normal reads, each from the current column.
  const unsigned char* readBlanks(const unsigned char* p, const unsigned char* end);
  const unsigned char* readAscii(const unsigned char* p, const unsigned char* end);
  const unsigned char* readCp932(const unsigned char* p, const unsigned char* end);
  const unsigned char* beginUtf8Character(const unsigned char* p);

  // Where the current column ends (the last one never does).
  int64_t columnEnd() const {
    return next_ < boundaries_.size() ? boundaries_[next_] : std::numeric_limits<int64_t>::max();
  }
  // A character begins at position_: end the fields whose columns lie
  // before it.
  void enterColumn() {
    while (next_ < boundaries_.size() && position_ >= boundaries_[next_]) {
      endField();
      ++next_;
    }
  }
  void endField() {
    pendingBlanks_ = 0;  // padding
    handler_.onField();
  }
  void endRecord(unsigned char lineEnd);
  // Appends bytes of the current field, after the blanks held back so far
  // (they were not trailing after all).
  void appendBytes(const unsigned char* bytes, size_t size);
  void completeUtf8Character();
  void flushIncompleteCharacter();

  FieldHandler& handler_;
  const Cp932Tables& cp932_;
  std::vector<int64_t> boundaries_;  // where columns 1, 2, ... begin
  size_t next_ = 0;                  // index of the next column's boundary
  int64_t position_ = 0;
  uint64_t pendingBlanks_ = 0;
  bool recordOpen_ = false;
  State state_ = State::Normal;
  // The character being read (CP932 lead byte or UTF-8 sequence so far).
  unsigned char sequence_[4] = {};
  int sequenceLength_ = 0;
  int needed_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;
};

}  // namespace gm::engine
