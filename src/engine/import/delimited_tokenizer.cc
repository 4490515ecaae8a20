/*
 * Runs the state machine: feed picks a reader by `state_`, and each reader consumes bytes, changes
 * the state, or both. Everything needed to go on is kept in members, so a chunk may end anywhere,
 * even inside a CR LF or a doubled quote. Field text reaches the handler in pieces through append,
 * and onField closes the field. After the last chunk comes finish; if it gives false, the caller
 * rewinds and feeds again from behind the quote.
 */
#include "engine/import/delimited_tokenizer.h"

namespace gm::engine {

// A delimiter or qualifier that is switched off is replaced by a byte the finder already looks
// for, so it never stops a run.
DelimitedTokenizer::DelimitedTokenizer(const TextImportOptions& options, FieldHandler& handler)
    : handler_(handler),
      plainEnd_{'\n', '\r', static_cast<unsigned char>(options.comma ? ',' : '\n'),
                static_cast<unsigned char>(options.tab ? '\t' : '\n')},
      quotedEnd_{'\r', static_cast<unsigned char>(options.doubleQuoteQualifier ? '"' : '\r')} {
  if (options.comma) classes_[static_cast<unsigned char>(',')] |= kDelimiter;
  if (options.tab) classes_[static_cast<unsigned char>('\t')] |= kDelimiter;
  classes_[static_cast<unsigned char>('\n')] |= kLineEnd;
  classes_[static_cast<unsigned char>('\r')] |= kLineEnd | kCR;
  if (options.doubleQuoteQualifier) classes_[static_cast<unsigned char>('"')] |= kQuote;
}

void DelimitedTokenizer::endRecord(unsigned char lineEnd) {
  handler_.onRecordEnd();
  // Without AfterCR, the LF of a CR LF would end a second, empty record.
  state_ = lineEnd == '\r' ? State::AfterCR : State::RecordStart;
}

void DelimitedTokenizer::feed(const Chunk& chunk) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(chunk.data);
  const auto* const end = begin + chunk.size;
  const auto* p = begin;
  while (p < end) {
    switch (state_) {
      case State::AfterCR: p = skipLF(p, State::RecordStart); break;
      case State::RecordStart:
      case State::FieldStart: p = readFieldStart(p, chunk.offset + static_cast<uint64_t>(p - begin)); break;
      case State::Plain: p = readPlain(p, end); break;
      case State::Quoted: p = readQuoted(p, end); break;
      case State::QuotedAfterCR: p = skipLF(p, State::Quoted); break;
      case State::QuoteInQuoted: p = readQuoteInQuoted(p); break;
    }
  }
  handler_.flushCells();  // the cells' texts may lie in this chunk
}

// The states, inline: they are feed's loop, where a call per field would show.

inline const unsigned char* DelimitedTokenizer::readFieldStart(const unsigned char* p, uint64_t offset) {
  uint8_t c = classes_[*p];
  if (c & kQuote) {
    quoteOffset_ = offset;
    state_ = State::Quoted;
    return p + 1;
  }
  return readFieldEnd(p, c, state_ == State::FieldStart);  // after a delimiter: an empty last field
}

inline const unsigned char* DelimitedTokenizer::readPlain(const unsigned char* p, const unsigned char* end) {
  const auto* run = p;
  p = plainEnd_.find(p, end);
  if (p == end) {
    // The chunk ends inside the field; the state stays Plain and the next chunk carries on.
    handler_.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    return p;
  }
  // The run is empty when a chunk begins right at the delimiter; the field still has to be closed.
  handler_.onField(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
  if (classes_[*p] & kDelimiter)
    state_ = State::FieldStart;
  else
    endRecord(*p);
  return p + 1;
}

inline const unsigned char* DelimitedTokenizer::readQuoted(const unsigned char* p, const unsigned char* end) {
  const auto* run = p;
  // Delimiters and LF do not stop this search, so inside quotes they are kept as text.
  p = quotedEnd_.find(p, end);
  handler_.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
  if (p == end) return p;
  if (*p == '\r') {
    handler_.append('\n');
    state_ = State::QuotedAfterCR;
  } else {
    // Whether this quote closes the field shows only in the next byte, which may lie in the next
    // chunk.
    state_ = State::QuoteInQuoted;
  }
  return p + 1;
}

inline const unsigned char* DelimitedTokenizer::readQuoteInQuoted(const unsigned char* p) {
  uint8_t c = classes_[*p];
  if (c & kQuote) {
    // A doubled quote: "a""b" gives a"b.
    handler_.append('"');
    state_ = State::Quoted;
    return p + 1;
  }
  // "ab"cd gives abcd. The field counts as open, so that "" before a line end still makes an empty
  // field.
  return readFieldEnd(p, c, true);  // text after the closing quote joins the field
}

inline const unsigned char* DelimitedTokenizer::readFieldEnd(const unsigned char* p, uint8_t c, bool fieldOpen) {
  if (c & kDelimiter) {
    handler_.onField();
    state_ = State::FieldStart;
    return p + 1;
  }
  if (c & kLineEnd) {
    if (fieldOpen) handler_.onField();
    endRecord(*p);
    return p + 1;
  }
  // The byte is not consumed: readPlain takes it as the start of its run.
  state_ = State::Plain;
  return p;
}

bool DelimitedTokenizer::finish() {
  bool closed = true;
  switch (state_) {
    case State::RecordStart:
    case State::AfterCR: break;  // a final line end adds no record
    case State::FieldStart:
    case State::Plain:
    case State::QuoteInQuoted:
      // Input ending in "a," gets its empty last field here, and a quote as the very last byte is
      // taken as the closing one.
      handler_.onField();
      handler_.onRecordEnd();
      break;
    case State::Quoted:
    case State::QuotedAfterCR: closed = false; break;
  }
  // While the quote is open the state stays, as openQuote reads it.
  if (closed) state_ = State::RecordStart;
  handler_.flushCells();
  return closed;
}

std::optional<uint64_t> DelimitedTokenizer::openQuote() const {
  switch (state_) {
    case State::Quoted:
    case State::QuotedAfterCR:
    case State::QuoteInQuoted: return quoteOffset_;
    default: return std::nullopt;
  }
}

void DelimitedTokenizer::readQuoteAsOrdinary() {
  // Drops what was collected as quoted text, since those bytes will be fed again. From Plain,
  // later quotes in this field are ordinary too: an unclosed "abc keeps its quote.
  handler_.discardField();
  handler_.append('"');
  state_ = State::Plain;
}

}  // namespace gm::engine
