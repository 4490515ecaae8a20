#include "engine/import/fixed_width_tokenizer.h"

#include <algorithm>

#include "engine/import/utf8_sequence.h"

namespace gm::engine {
namespace {

bool isPlainAscii(unsigned char b) { return b < 0x80 && b != ' ' && b != '\r' && b != '\n'; }

constexpr char kBlanks[] = "                                                                ";

}  // namespace

FixedWidthTokenizer::FixedWidthTokenizer(const std::vector<int32_t>& fieldStarts, FieldHandler& handler)
    : handler_(handler), cp932_(cp932Tables()) {
  for (int32_t start : fieldStarts) boundaries_.push_back(std::max<int64_t>(start, 0));
  std::sort(boundaries_.begin(), boundaries_.end());
  boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
  if (!boundaries_.empty()) boundaries_.erase(boundaries_.begin());  // column 0 begins at 0
}

void FixedWidthTokenizer::appendBytes(const unsigned char* bytes, size_t size) {
  if (pendingBlanks_ > 0) {
    // No more than a field keeps, however many there were.
    uint64_t blanks = std::min<uint64_t>(pendingBlanks_, FieldHandler::kMaxFieldBytes);
    while (blanks > 0) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(blanks, sizeof kBlanks - 1));
      handler_.append(kBlanks, n);
      blanks -= n;
    }
    pendingBlanks_ = 0;
  }
  handler_.append(reinterpret_cast<const char*>(bytes), size);
}

void FixedWidthTokenizer::endRecord(unsigned char lineEnd) {
  endField();
  handler_.onRecordEnd();
  position_ = 0;
  next_ = 0;
  recordOpen_ = false;
  state_ = lineEnd == '\r' ? State::AfterCR : State::Normal;
}

void FixedWidthTokenizer::completeUtf8Character() {
  // Half-width katakana U+FF61-U+FF9F (EF BD A1-BF, EF BE 80-9F) take one
  // byte in CP932; every other non-ASCII character takes two.
  bool halfWidth = sequenceLength_ == 3 && sequence_[0] == 0xEF &&
                   ((sequence_[1] == 0xBD && sequence_[2] >= 0xA1) || (sequence_[1] == 0xBE && sequence_[2] <= 0x9F));
  appendBytes(sequence_, static_cast<size_t>(sequenceLength_));
  position_ += halfWidth ? 1 : 2;
  state_ = State::Normal;
}

void FixedWidthTokenizer::flushIncompleteCharacter() {
  // A CP932 lead byte without its second byte is one byte wide; an
  // ill-formed UTF-8 piece becomes U+FFFD, which is two wide.
  appendBytes(sequence_, static_cast<size_t>(sequenceLength_));
  position_ += state_ == State::Cp932Lead ? 1 : 2;
  state_ = State::Normal;
}

void FixedWidthTokenizer::feed(const Chunk& chunk) {
  const bool utf8 = chunk.form != ByteForm::Cp932;
  const auto* p = reinterpret_cast<const unsigned char*>(chunk.data);
  const auto* const end = p + chunk.size;
  while (p < end) {
    switch (state_) {
      case State::AfterCR: p = readAfterCR(p); break;
      case State::Cp932Lead: p = readCp932Second(p); break;
      case State::Utf8Tail: p = readUtf8Tail(p); break;
      case State::Normal: p = readNormal(p, end, utf8); break;
    }
  }
}

// The states, inline: they are feed's loop, where a call per run would show.

inline const unsigned char* FixedWidthTokenizer::readAfterCR(const unsigned char* p) {
  if (*p == '\n') ++p;
  state_ = State::Normal;
  return p;
}

inline const unsigned char* FixedWidthTokenizer::readCp932Second(const unsigned char* p) {
  if (cp932_.decodePair(sequence_[0], *p) == Cp932Tables::kNone) {
    flushIncompleteCharacter();  // and read *p on its own
    return p;
  }
  sequence_[1] = *p++;
  appendBytes(sequence_, 2);
  position_ += 2;
  state_ = State::Normal;
  return p;
}

inline const unsigned char* FixedWidthTokenizer::readUtf8Tail(const unsigned char* p) {
  if (*p < low_ || *p > high_) {
    flushIncompleteCharacter();  // and read *p on its own
    return p;
  }
  sequence_[sequenceLength_++] = *p++;
  low_ = 0x80;
  high_ = 0xBF;
  if (--needed_ == 0) completeUtf8Character();
  return p;
}

inline const unsigned char* FixedWidthTokenizer::readNormal(const unsigned char* p, const unsigned char* end,
                                                            bool utf8) {
  unsigned char b = *p;
  if (b == '\r' || b == '\n') {
    endRecord(b);
    return p + 1;
  }
  recordOpen_ = true;
  if (handler_.rowsFull()) {
    // Past the last row only record ends matter.
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
  }
  enterColumn();
  if (b == ' ') return readBlanks(p, end);
  if (isPlainAscii(b)) return readAscii(p, end);
  if (!utf8) return readCp932(p, end);
  return beginUtf8Character(p);
}

inline const unsigned char* FixedWidthTokenizer::readBlanks(const unsigned char* p, const unsigned char* end) {
  // Blanks up to the next boundary, held back until a character follows.
  int64_t room = columnEnd() - position_;
  const auto* run = p;
  while (p < end && p - run < room && *p == ' ') ++p;
  pendingBlanks_ += static_cast<uint64_t>(p - run);
  position_ += p - run;
  return p;
}

inline const unsigned char* FixedWidthTokenizer::readAscii(const unsigned char* p, const unsigned char* end) {
  // A run of single-byte characters up to the next boundary.
  int64_t room = columnEnd() - position_;
  const auto* run = p;
  while (p < end && p - run < room && isPlainAscii(*p)) ++p;
  appendBytes(run, static_cast<size_t>(p - run));
  position_ += p - run;
  return p;
}

inline const unsigned char* FixedWidthTokenizer::readCp932(const unsigned char* p, const unsigned char* end) {
  const Cp932Tables& cp932 = cp932_;
  unsigned char b = *p;
  if (cp932.isLead(b)) {
    // A run of double-byte characters that begin before the next boundary
    // (the last may reach across it).
    int64_t limit = columnEnd();
    const auto* run = p;
    int64_t position = position_;
    while (end - p >= 2 && position < limit && cp932.isLead(*p) && cp932.decodePair(p[0], p[1]) != Cp932Tables::kNone) {
      p += 2;
      position += 2;
    }
    if (p > run) {
      appendBytes(run, static_cast<size_t>(p - run));
      position_ = position;
      return p;
    }
    // A lead byte whose second byte is in the next piece, or is no pair.
    sequence_[0] = b;
    sequenceLength_ = 1;
    state_ = State::Cp932Lead;
    return p + 1;
  }
  appendBytes(&b, 1);  // half-width katakana, or an undecodable byte
  ++position_;
  return p + 1;
}

inline const unsigned char* FixedWidthTokenizer::beginUtf8Character(const unsigned char* p) {
  unsigned char b = *p;
  needed_ = utf8SequenceLength(b) - 1;
  if (needed_ == 0) {
    appendBytes(&b, 1);  // begins no character: U+FFFD, two wide
    position_ += 2;
    return p + 1;
  }
  sequence_[0] = b;
  sequenceLength_ = 1;
  auto [low, high] = utf8SecondByteRange(b);
  low_ = low;
  high_ = high;
  state_ = State::Utf8Tail;
  return p + 1;
}

void FixedWidthTokenizer::finish() {
  if (state_ == State::Cp932Lead || state_ == State::Utf8Tail) flushIncompleteCharacter();
  if (recordOpen_) endRecord('\n');
  state_ = State::Normal;
  handler_.flushCells();
}

}  // namespace gm::engine
