// Splits delimited text (commas, tabs or both) into fields and records for
// a FieldHandler: a state machine that looks at each byte once, consuming
// runs of ordinary bytes inside a field at a time.
//
//   record   := field (delimiter field)* line-end | ... end of input
//   line-end := CR LF | LF | CR
//   field    := '"' quoted '"' rest | plain        (quoted only with the qualifier)
//   quoted   := (any byte but '"' | '""')*           '""' stands for '"'; a line end is kept as LF
//   rest, plain := (any byte but a delimiter or a line end)*     '"' is ordinary here
//
// A quoted field that meets the end of the input unclosed is read again from
// its quote with the quote as an ordinary byte (see importText). Bytes are
// CP932 or UTF-8: in both, the bytes of a delimiter, a line end and '"' never
// occur inside a multi-byte character.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/import/byte_finder.h"
#include "engine/import/field_handler.h"
#include "engine/import/input_stream.h"
#include "engine/import/text_import.h"

namespace gm::engine {

class DelimitedTokenizer {
 public:
  DelimitedTokenizer(const TextImportOptions& options, FieldHandler& handler);

  void feed(const Chunk& chunk);
  // The end of the input. False when a quoted field is still open: the
  // caller goes back to just after openQuote() and calls readQuoteAsOrdinary().
  bool finish();

  // The offset of the quote that opened the current field while it may
  // still be open.
  std::optional<uint64_t> openQuote() const;
  void readQuoteAsOrdinary();

 private:
  enum class State : uint8_t {
    RecordStart,
    AfterCR,     // at record start, an LF right here belongs to the CR before
    FieldStart,  // after a delimiter
    Plain,       // in a field without quotes, or after its closing quote
    Quoted,
    QuotedAfterCR,  // an LF right here belongs to the CR stored as LF
    QuoteInQuoted,  // a '"' inside quotes: doubled, or the closing one
  };
  // Byte classes, as bits.
  static constexpr uint8_t kDelimiter = 1, kLineEnd = 2, kQuote = 4, kCR = 8;

  // Each reads from `p` (< end) in its state and returns where it stopped.
  const unsigned char* readFieldStart(const unsigned char* p, uint64_t offset);
  const unsigned char* readPlain(const unsigned char* p, const unsigned char* end);
  const unsigned char* readQuoted(const unsigned char* p, const unsigned char* end);
  const unsigned char* readQuoteInQuoted(const unsigned char* p);
  // At a field's start or after its closing quote, for a byte of class `c`
  // other than a quote: a delimiter ends the field, a line end the field
  // (if `fieldOpen`; at a record's start it makes none) and the record, any
  // other byte is plain text.
  const unsigned char* readFieldEnd(const unsigned char* p, uint8_t c, bool fieldOpen);
  // AfterCR and QuotedAfterCR: skips an LF, then reads in `next`.
  const unsigned char* skipLF(const unsigned char* p, State next) {
    if (*p == '\n') ++p;
    state_ = next;
    return p;
  }
  void endRecord(unsigned char lineEnd);

  FieldHandler& handler_;
  State state_ = State::RecordStart;
  uint64_t quoteOffset_ = 0;
  uint8_t classes_[256] = {};
  ByteFinder plainEnd_;   // a delimiter or a line end
  ByteFinder quotedEnd_;  // '"' or CR
};

}  // namespace gm::engine
