// Which encoding a text file is in, from its first bytes: a byte-order mark
// decides at once; otherwise the UTF-8 well-formedness of the multi-byte
// sequences decides between UTF-8 and CP932.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/import/text_import.h"

namespace gm::engine {

struct ByteOrderMark {
  TextEncoding encoding;
  size_t length;  // bytes to skip
};

// EF BB BF → UTF-8, FF FE → UTF-16 LE, FE FF → UTF-16 BE. `head` is the
// file's beginning, at least 3 bytes unless the file is shorter.
std::optional<ByteOrderMark> findByteOrderMark(std::string_view head);

// Multi-byte UTF-8 sequences counted over some bytes: each well-formed one,
// and each ill-formed piece, as a decoder cuts them (one U+FFFD each; see
// utf8Sequence). CP932 text yields about one ill-formed piece per byte
// ≥ 0x80, with a well-formed look-alike now and then.
struct Utf8Census {
  uint64_t wellFormed = 0;
  uint64_t illFormed = 0;
};

// Adds the sequences in `bytes` to `census`. `complete`: the bytes end where
// the file ends, so a sequence cut off at the end is ill-formed; otherwise it
// is left for the next call. Gives the number of bytes counted.
size_t addToUtf8Census(std::string_view bytes, bool complete, Utf8Census& census);

inline Utf8Census takeUtf8Census(std::string_view bytes, bool complete) {
  Utf8Census census;
  addToUtf8Census(bytes, complete, census);
  return census;
}

// UTF-8 when there are multi-byte sequences and at least 99% of them are
// well-formed; CP932 when there are some and fewer are; nothing when there
// are none (pure ASCII reads the same in both).
std::optional<TextEncoding> chooseEncoding(const Utf8Census& census);

}  // namespace gm::engine
