#include "engine/import/input_stream.h"

#include <algorithm>

#include "engine/import/encoding_detector.h"
#include "engine/import/utf8_sequence.h"

namespace gm::engine {

InputStream::InputStream(ByteSource& source)
    : source_(source), seekable_(source.canSeek()), readBuffer_(kReadBytes) {}

void InputStream::start() {
  started_ = true;
  // A source may hand out fewer bytes than asked; a mark has up to three.
  while (head_.size() < 3) {
    size_t n = source_.read(readBuffer_.data(), readBuffer_.size());
    if (n == 0) {
      sourceDone_ = true;
      break;
    }
    head_.append(readBuffer_.data(), n);
  }
  rawOffset_ = head_.size();
  if (auto bom = findByteOrderMark(head_)) {
    bomLength_ = bom->length;
    headUsed_ = bom->length;
    encoding_ = bom->encoding;
    if (bom->encoding == TextEncoding::Utf8) {
      form_ = ByteForm::Utf8;
    } else {
      form_ = ByteForm::Utf8FromUtf16;
      utf16_.emplace(bom->encoding == TextEncoding::Utf16BE);
    }
  }
}

InputStream::RawPiece InputStream::readRaw() {
  if (headUsed_ < head_.size()) {
    RawPiece piece{std::string_view(head_).substr(headUsed_), headUsed_};
    headUsed_ = head_.size();
    return piece;
  }
  RawPiece piece{{}, rawOffset_};
  if (sourceDone_) return piece;
  size_t n = source_.read(readBuffer_.data(), readBuffer_.size());
  if (n == 0) sourceDone_ = true;
  rawOffset_ += n;
  piece.bytes = std::string_view(readBuffer_.data(), n);
  return piece;
}

std::string_view InputStream::produce() {
  if (utf16_) {
    current_.streamOffset = streamOffset_;
    current_.state = utf16_->state();
    RawPiece raw = readRaw();
    current_.rawOffset = raw.rawOffset;
    produced_.clear();
    if (!raw.bytes.empty()) {
      utf16_->transcode(raw.bytes, produced_);
    } else {
      if (!transcoderFinished_) utf16_->finish(produced_);
      transcoderFinished_ = true;
      if (produced_.empty()) atEnd_ = true;
    }
    return produced_;
  }
  RawPiece raw = readRaw();
  if (raw.bytes.empty()) {
    atEnd_ = true;
    return {};
  }
  if (encoding_ || allAscii(raw.bytes)) return raw.bytes;
  return gatherAndDecide(raw.bytes);
}

std::string_view InputStream::gatherAndDecide(std::string_view first) {
  produced_.assign(first);
  Utf8Census census;
  size_t counted = addToUtf8Census(produced_, false, census);
  while (produced_.size() < kDetectBytes && census.wellFormed + census.illFormed < kDetectSequences) {
    RawPiece raw = readRaw();
    if (raw.bytes.empty()) {
      addToUtf8Census(std::string_view(produced_).substr(counted), true, census);
      break;
    }
    produced_.append(raw.bytes);
    counted += addToUtf8Census(std::string_view(produced_).substr(counted), false, census);
  }
  encoding_ = chooseEncoding(census).value_or(TextEncoding::Cp932);
  form_ = *encoding_ == TextEncoding::Utf8 ? ByteForm::Utf8 : ByteForm::Cp932;
  return produced_;
}

bool InputStream::next(Chunk& chunk) {
  if (!started_) start();
  auto hand = [&](std::string_view piece, uint64_t offset) {
    chunk = Chunk{piece.data(), piece.size(), offset, form_};
    last_ = chunk;
    return true;
  };
  if (!replay_.empty()) {
    served_.swap(replay_);
    replay_.clear();
    return hand(served_, replayOffset_);
  }
  while (!atEnd_) {
    std::string_view piece = produce();
    uint64_t offset = streamOffset_;
    streamOffset_ += piece.size();
    if (skip_ > 0) {
      size_t drop = static_cast<size_t>(std::min<uint64_t>(skip_, piece.size()));
      piece.remove_prefix(drop);
      offset += drop;
      skip_ -= drop;
    }
    if (!piece.empty()) return hand(piece, offset);
  }
  return false;
}

void InputStream::keepFrom(uint64_t offset) {
  if (keeping_ && keptOffset_ == offset) {
    if (!seekable_) kept_.append(last_.data, last_.size);
    return;
  }
  keeping_ = true;
  keptOffset_ = offset;
  if (seekable_) {
    keptCheckpoint_ = current_;
    return;
  }
  size_t from = static_cast<size_t>(offset - last_.offset);
  kept_.assign(last_.data + from, last_.size - from);
}

void InputStream::keepNothing() {
  keeping_ = false;
  if (kept_.capacity() > kReadBytes) std::string().swap(kept_);
  else kept_.clear();
}

void InputStream::rewindTo(uint64_t offset) {
  if (!seekable_) {
    replay_.assign(kept_, static_cast<size_t>(offset - keptOffset_));
    replayOffset_ = offset;
    keepNothing();
    return;
  }
  uint64_t raw;
  if (utf16_) {
    raw = keptCheckpoint_.rawOffset;
    utf16_->restore(keptCheckpoint_.state);
    streamOffset_ = keptCheckpoint_.streamOffset;
    skip_ = offset - keptCheckpoint_.streamOffset;
  } else {
    raw = bomLength_ + offset;
    streamOffset_ = offset;
    skip_ = 0;
  }
  source_.seek(raw);
  rawOffset_ = raw;
  headUsed_ = head_.size();
  sourceDone_ = false;
  atEnd_ = false;
  transcoderFinished_ = false;
  keepNothing();
}

}  // namespace gm::engine
