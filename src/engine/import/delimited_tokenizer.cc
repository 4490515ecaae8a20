#include "engine/import/delimited_tokenizer.h"

namespace gm::engine {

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
  state_ = lineEnd == '\r' ? State::AfterCR : State::RecordStart;
}

void DelimitedTokenizer::feed(const Chunk& chunk) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(chunk.data);
  const auto* const end = begin + chunk.size;
  const auto* p = begin;
  while (p < end) {
    switch (state_) {
      case State::AfterCR:
        if (*p == '\n') ++p;
        state_ = State::RecordStart;
        break;

      case State::RecordStart:
      case State::FieldStart: {
        uint8_t c = classes_[*p];
        if (c & kQuote) {
          quoteOffset_ = chunk.offset + static_cast<uint64_t>(p - begin);
          state_ = State::Quoted;
          ++p;
        } else if (c & kDelimiter) {
          handler_.onField();
          state_ = State::FieldStart;
          ++p;
        } else if (c & kLineEnd) {
          if (state_ == State::FieldStart) handler_.onField();  // the empty last field
          endRecord(*p++);
        } else {
          state_ = State::Plain;
        }
        break;
      }

      case State::Plain: {
        const auto* run = p;
        p = plainEnd_.find(p, end);
        if (p == end) {
          handler_.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
          break;
        }
        handler_.onField(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (classes_[*p] & kDelimiter) {
          state_ = State::FieldStart;
          ++p;
        } else {
          endRecord(*p++);
        }
        break;
      }

      case State::Quoted: {
        const auto* run = p;
        p = quotedEnd_.find(p, end);
        handler_.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
        if (p == end) break;
        if (*p == '\r') {
          handler_.append('\n');
          state_ = State::QuotedAfterCR;
        } else {
          state_ = State::QuoteInQuoted;
        }
        ++p;
        break;
      }

      case State::QuotedAfterCR:
        if (*p == '\n') ++p;
        state_ = State::Quoted;
        break;

      case State::QuoteInQuoted: {
        uint8_t c = classes_[*p];
        if (c & kQuote) {
          handler_.append('"');
          state_ = State::Quoted;
          ++p;
        } else if (c & kDelimiter) {
          handler_.onField();
          state_ = State::FieldStart;
          ++p;
        } else if (c & kLineEnd) {
          handler_.onField();
          endRecord(*p++);
        } else {
          state_ = State::Plain;  // text after the closing quote joins the field
        }
        break;
      }
    }
  }
  handler_.flushCells();  // the cells' texts may lie in this chunk
}

bool DelimitedTokenizer::finish() {
  bool closed = true;
  switch (state_) {
    case State::RecordStart:
    case State::AfterCR:
      break;  // a final line end adds no record
    case State::FieldStart:
    case State::Plain:
    case State::QuoteInQuoted:
      handler_.onField();
      handler_.onRecordEnd();
      break;
    case State::Quoted:
    case State::QuotedAfterCR:
      closed = false;
      break;
  }
  if (closed) state_ = State::RecordStart;
  handler_.flushCells();
  return closed;
}

std::optional<uint64_t> DelimitedTokenizer::openQuote() const {
  switch (state_) {
    case State::Quoted:
    case State::QuotedAfterCR:
    case State::QuoteInQuoted:
      return quoteOffset_;
    default:
      return std::nullopt;
  }
}

void DelimitedTokenizer::readQuoteAsOrdinary() {
  handler_.discardField();
  handler_.append('"');
  state_ = State::Plain;
}

}  // namespace gm::engine
