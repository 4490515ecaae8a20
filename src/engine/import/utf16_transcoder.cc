/*
 * Pairs bytes into UTF-16 code units and writes them as UTF-8, joining surrogate pairs on the way.
 * A half unit or half pair at a piece's end waits in state_, so the output does not depend on
 * where the input was cut; finish() must follow the last piece.
 */
#include "engine/import/utf16_transcoder.h"

#include "base/utf8.h"

namespace gm::engine {
namespace {

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

// D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
void Utf16Transcoder::unit(char16_t u, std::string& out) {
  if (state_.pendingHighSurrogate) {
    char16_t high = state_.pendingHighSurrogate;
    state_.pendingHighSurrogate = 0;
    if (isLow(u)) {
      appendUtf8(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (u - 0xDC00), out);
      return;
    }
    // Only the waiting unit is bad; `u` goes on below, as it may itself begin a pair.
    out += static_cast<char>(kBadUnitMarker);
  }
  if (isHigh(u)) {
    state_.pendingHighSurrogate = u;
  } else if (isLow(u)) {
    out += static_cast<char>(kBadUnitMarker);
  } else {
    appendUtf8(u, out);
  }
}

void Utf16Transcoder::transcode(std::string_view bytes, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  auto combine = [this](unsigned char first, unsigned char second) {
    return static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
  };
  if (state_.pendingByte >= 0 && p < end) {
    unit(combine(static_cast<unsigned char>(state_.pendingByte), *p++), out);
    state_.pendingByte = -1;
  }
  for (; end - p >= 2; p += 2) {
    char16_t u = combine(p[0], p[1]);
    // ASCII needs no surrogate logic.
    if (u < 0x80 && !state_.pendingHighSurrogate)
      out += static_cast<char>(u);
    else
      unit(u, out);
  }
  if (p < end) state_.pendingByte = *p;
}

void Utf16Transcoder::finish(std::string& out) {
  // The surrogate was read before the odd byte, so its marker goes first.
  if (state_.pendingHighSurrogate) out += static_cast<char>(kBadUnitMarker);
  if (state_.pendingByte >= 0) out += static_cast<char>(kBadByteMarker);
  state_ = State{};
}

}  // namespace gm::engine
