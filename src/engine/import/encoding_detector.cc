/*
 * Decides a file's encoding from its bytes, by mark or by count. The census can be built up over
 * several blocks: the caller passes the uncounted tail again in front of the next block, and
 * chooseEncoding judges the totals.
 */
#include "engine/import/encoding_detector.h"

#include <cstring>

#include "engine/import/utf8_sequence.h"

namespace gm::engine {

std::optional<ByteOrderMark> findByteOrderMark(std::string_view head) {
  if (head.starts_with("\xEF\xBB\xBF")) return ByteOrderMark{TextEncoding::Utf8, 3};
  if (head.starts_with("\xFF\xFE")) return ByteOrderMark{TextEncoding::Utf16LE, 2};
  if (head.starts_with("\xFE\xFF")) return ByteOrderMark{TextEncoding::Utf16BE, 2};
  return std::nullopt;
}

size_t addToUtf8Census(std::string_view bytes, bool complete, Utf8Census& census) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    // Skip ASCII eight bytes at a time: most of any text file is ASCII.
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      // A set top bit marks a non-ASCII byte somewhere in the word; the loop below then steps to
      // it singly.
      if (word & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p == end) break;
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int r = utf8Sequence(p, static_cast<size_t>(end - p));
    if (r > 0) {
      ++census.wellFormed;
      p += r;
    } else if (r < 0) {
      ++census.illFormed;
      p += -r;
    } else {
      // For 'a' E3 81 this gives 1, leaving two bytes uncounted; with `complete` they are one
      // ill-formed piece.
      if (!complete) return static_cast<size_t>(p - begin);
      ++census.illFormed;
      break;
    }
  }
  return bytes.size();
}

std::optional<TextEncoding> chooseEncoding(const Utf8Census& census) {
  uint64_t all = census.wellFormed + census.illFormed;
  // Without this, pure ASCII would pass the test below as 0 ≥ 0. With counts, 99 to 1 gives 9900 ≥
  // 9900, UTF-8; 98 to 2 gives 9800, CP932.
  if (all == 0) return std::nullopt;
  // wellFormed / all ≥ 99%, in integers.
  return census.wellFormed * 100 >= all * 99 ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

}  // namespace gm::engine
