// UTF-16 (LE or BE) to UTF-8, in pieces as they are read, so that the
// tokenizers see UTF-16 files as UTF-8.
//
// A code unit that cannot be decoded (a surrogate without its partner) and a
// lone byte at the end of the file are not replaced here: they come out as
// the marker bytes kBadUnitMarker and kBadByteMarker, which never occur in
// UTF-8, so that the field decoder replaces them by U+FFFD and counts them
// only when they land in a cell (the same as for undecodable CP932 or UTF-8
// bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gm::engine {

inline constexpr unsigned char kBadUnitMarker = 0xFF;  // stands for 2 undecodable bytes
inline constexpr unsigned char kBadByteMarker = 0xFE;  // stands for 1 undecodable byte

class Utf16Transcoder {
 public:
  // What is carried from one piece to the next; copyable, so that a reader
  // can go back to an earlier position and resume from there.
  struct State {
    int pendingByte = -1;  // first byte of a code unit cut by the piece's end
    char16_t pendingHighSurrogate = 0;
  };

  explicit Utf16Transcoder(bool bigEndian) : bigEndian_(bigEndian) {}

  // Appends the UTF-8 of `bytes` to `out`.
  void transcode(std::string_view bytes, std::string& out);
  // The end of the input: appends markers for what is still pending.
  void finish(std::string& out);

  State state() const { return state_; }
  void restore(State s) { state_ = s; }

 private:
  void unit(char16_t u, std::string& out);

  bool bigEndian_;
  State state_;
};

}  // namespace gm::engine
