#include "platform/cp932_build.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "platform/text_encoding.h"

namespace gm {
namespace {

// The one character `utf8` holds, or kNone.
char16_t singleCharacter(std::string_view utf8) {
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  if (utf8.size() == 1 && u[0] < 0x80) return u[0];
  if (utf8.size() == 2 && (u[0] & 0xE0) == 0xC0) return static_cast<char16_t>((u[0] & 0x1F) << 6 | (u[1] & 0x3F));
  if (utf8.size() == 3 && (u[0] & 0xF0) == 0xE0)
    return static_cast<char16_t>((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
  return Cp932Tables::kNone;  // CP932 holds only characters of the BMP
}

// Decodes `bytes`, sequences of `step` bytes each, into to[0..bytes.size() / step).
// The converter is asked about as long a run as it takes whole, which it
// turns into one character per sequence (CP932 has no state and no
// sequence of several characters); where it stops, the sequence it stopped
// at is asked about alone. A run whose answer does not split into one
// character per sequence is asked about sequence by sequence. So a table
// costs a few calls a row rather than one per sequence (12,000 calls took
// milliseconds, as long as a whole small conversion).
void decodeSequences(std::string_view bytes, size_t step, char16_t* to) {
  std::string out;
  auto decodeWhole = [&](std::string_view sequence) {
    out.clear();
    if (convertCp932ToUtf8(sequence, out) != sequence.size()) return Cp932Tables::kNone;
    return singleCharacter(out);
  };
  const size_t count = bytes.size() / step;
  for (size_t at = 0; at < count;) {
    out.clear();
    const size_t used = convertCp932ToUtf8(bytes.substr(at * step), out);
    const size_t whole = used / step;
    const std::string_view answer = out;  // split before `out` is used again
    size_t characters = 0;
    for (size_t i = 0; i < answer.size(); i += utf8LeadLength(static_cast<unsigned char>(answer[i]))) ++characters;
    if (used % step == 0 && characters == whole) {
      for (size_t i = 0, k = 0; k < whole; ++k) {
        size_t length = std::min(utf8LeadLength(static_cast<unsigned char>(answer[i])), answer.size() - i);
        to[at + k] = singleCharacter(answer.substr(i, length));
        i += length;
      }
    } else {
      for (size_t k = 0; k < whole; ++k) to[at + k] = decodeWhole(bytes.substr((at + k) * step, step));
    }
    at += whole;
    if (at < count) {
      to[at] = decodeWhole(bytes.substr(at * step, step));
      ++at;
    }
  }
}

}  // namespace

Cp932Tables buildCp932Tables() {
  Cp932Tables t{};
  std::string singles;
  std::vector<unsigned char> singleBytes;
  int row = 0;
  for (int b = 0; b < 256; ++b) {
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    t.leadRow[b] = lead ? static_cast<uint8_t>(++row) : 0;
    t.single[b] = Cp932Tables::kNone;
    if (!lead) singles += static_cast<char>(b), singleBytes.push_back(static_cast<unsigned char>(b));
  }
  std::vector<char16_t> decoded(256 * 2);
  decodeSequences(singles, 1, decoded.data());
  for (size_t i = 0; i < singleBytes.size(); ++i) t.single[singleBytes[i]] = decoded[i];

  std::vector<unsigned char> trails;
  for (int trail = 0; trail < 256; ++trail)
    if (trail >= 0x40 && trail <= 0xFC && trail != 0x7F) trails.push_back(static_cast<unsigned char>(trail));
  std::string pairs;
  for (int lead = 0; lead < 256; ++lead) {
    if (!t.leadRow[lead]) continue;
    char16_t* pairRow = t.pair[t.leadRow[lead] - 1];
    std::fill(pairRow, pairRow + 256, Cp932Tables::kNone);
    pairs.clear();
    for (unsigned char trail : trails) pairs += static_cast<char>(lead), pairs += static_cast<char>(trail);
    decodeSequences(pairs, 2, decoded.data());
    for (size_t i = 0; i < trails.size(); ++i) pairRow[trails[i]] = decoded[i];
  }
  return t;
}

}  // namespace gm
