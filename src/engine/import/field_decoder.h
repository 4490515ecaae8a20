// Turns the bytes of one field, as they stood in the file, into the cell's
// UTF-8 text: undecodable bytes become U+FFFD, and the text stops before it
// would exceed the cell's limit of UTF-16 code units (never inside a
// surrogate pair).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gm::engine {

// The form of the bytes the tokenizers see.
enum class ByteForm {
  Cp932,
  Utf8,
  Utf8FromUtf16,  // UTF-8 with the transcoder's markers (utf16_transcoder.h)
};

struct DecodedField {
  std::string_view text;        // `raw` itself when nothing needed changing, else the start of `scratch`
  size_t undecodableBytes = 0;  // input bytes replaced by U+FFFD, within `text`
  bool truncated = false;       // `raw` held more than `maxUnits` fit
};

DecodedField decodeField(std::string_view raw, ByteForm form, size_t maxUnits, std::string& scratch);

}  // namespace gm::engine
