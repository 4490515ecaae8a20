/*
 * Cuts a byte source into pieces tagged with their file offsets: first what is left of the bytes
 * readHead collected, then one read of the shared buffer per piece.
 */
#include "engine/import/raw_reader.h"

namespace gm::engine {

RawReader::RawReader(ByteSource& source, size_t readBytes)
    : source_(source), seekable_(source.canSeek()), buffer_(readBytes) {}

std::string_view RawReader::readHead() {
  // A source may hand out fewer bytes than asked; a mark has up to three.
  while (head_.size() < 3) {
    size_t n = source_.read(buffer_.data(), buffer_.size());
    if (n == 0) {
      sourceDone_ = true;
      break;
    }
    head_.append(buffer_.data(), n);
  }
  offset_ = head_.size();
  return head_;
}

RawReader::Piece RawReader::next() {
  if (headUsed_ < head_.size()) {
    Piece piece{std::string_view(head_).substr(headUsed_), headUsed_};
    headUsed_ = head_.size();
    return piece;
  }
  Piece piece{{}, offset_};
  if (sourceDone_) return piece;
  size_t n = source_.read(buffer_.data(), buffer_.size());
  if (n == 0) sourceDone_ = true;
  offset_ += n;
  piece.bytes = std::string_view(buffer_.data(), n);
  return piece;
}

void RawReader::seek(uint64_t offset) {
  source_.seek(offset);
  offset_ = offset;
  // Marks the head as used up, so that next() reads from the source even when offset lies within
  // the head.
  headUsed_ = head_.size();
  // The end may have been reached before going back; left set, the flag would make next() return
  // an empty piece.
  sourceDone_ = false;
}

}  // namespace gm::engine
