/*
 * Settles the input's encoding and produces the bytes to tokenize. start must run before the first
 * produce: a UTF-16 mark creates the transcoder, whose presence then selects the path in produce,
 * checkpointFor and resumeAt.
 */
#include "engine/import/input_decoder.h"

#include "engine/import/encoding_detector.h"
#include "engine/import/utf8_sequence.h"

namespace gm::engine {

void InputDecoder::start(RawReader& reader) {
  auto bom = findByteOrderMark(reader.readHead());
  if (!bom) return;
  bomLength_ = bom->length;
  reader.skipHead(bom->length);
  encoding_ = bom->encoding;
  if (bom->encoding == TextEncoding::Utf8) {
    form_ = ByteForm::Utf8;
  } else {
    form_ = ByteForm::Utf8FromUtf16;
    utf16_.emplace(bom->encoding == TextEncoding::Utf16BE);
  }
}

bool InputDecoder::produce(RawReader& reader, uint64_t streamOffset, std::string_view& out) {
  if (utf16_) {
    current_.streamOffset = streamOffset;
    // Taken before transcode changes it, so that restoring it and reading this piece again gives
    // the same bytes.
    current_.state = utf16_->state();
    RawReader::Piece raw = reader.next();
    current_.rawOffset = raw.offset;
    produced_.clear();
    if (!raw.bytes.empty()) {
      utf16_->transcode(raw.bytes, produced_);
    } else {
      // What finish leaves goes out as one last piece; the call after that finds produced_ empty
      // and reports the end.
      if (!transcoderFinished_) utf16_->finish(produced_);
      transcoderFinished_ = true;
      if (produced_.empty()) return false;
    }
    out = produced_;
    return true;
  }
  RawReader::Piece raw = reader.next();
  if (raw.bytes.empty()) return false;
  // An ASCII piece leaves encoding_ unset, so the next piece is tested again.
  out = encoding_ || allAscii(raw.bytes) ? raw.bytes : gatherAndDecide(reader, raw.bytes);
  return true;
}

std::string_view InputDecoder::gatherAndDecide(RawReader& reader, std::string_view first) {
  produced_.assign(first);
  Utf8Census census;
  // The census resumes at counted, so bytes it left at the end of one piece are looked at again
  // joined to the next.
  size_t counted = addToUtf8Census(produced_, false, census);
  while (produced_.size() < kDetectBytes && census.wellFormed + census.illFormed < kDetectSequences) {
    RawReader::Piece raw = reader.next();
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

InputDecoder::Checkpoint InputDecoder::checkpointFor(uint64_t offset) const {
  // UTF-16 is transcoded again from the beginning of its piece; other input
  // is read again from the offset itself.
  if (utf16_) return current_;
  // After a 3-byte mark, stream offset 10 is raw offset 13.
  return Checkpoint{bomLength_ + offset, offset, {}};
}

InputDecoder::Checkpoint InputDecoder::resumeAt(uint64_t offset, const Checkpoint& kept) {
  // A rewind may follow the end of input, and the transcoder must then be able to finish again.
  transcoderFinished_ = false;
  if (!utf16_) return checkpointFor(offset);
  utf16_->restore(kept.state);
  return kept;
}

}  // namespace gm::engine
