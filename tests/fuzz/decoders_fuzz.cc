// The decoders against references, whole and in pieces:
//   - CP932: decodeField's tables and cp932ToUtf8 give what iconv gives for
//     the whole text (each byte iconv cannot take becomes U+FFFD);
//   - UTF-8: decodeField replaces each maximal ill-formed piece (Unicode's
//     well-formed byte table) by one U+FFFD;
//   - UTF-16: the transcoder fed in pieces, its state carried or restored,
//     gives the bytes it gives for the whole, and decodeField turns them
//     into the text a plain decoder of code units gives;
// each cut at a cell limit of `maxUnits` UTF-16 code units without
// splitting a character, counting only the undecodable bytes in what is
// kept. A field cut where its characters meet decodes as its two parts.
//
// Input: a byte choosing the limit, two bytes of cut positions, the bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/field_decoder.h"
#include "engine/import/utf16_transcoder.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/reference_utf8.h"
#include "platform/cp932.h"
#include "platform/text_encoding.h"

namespace {

using gm::engine::ByteForm;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// A decoded text as characters, each with its UTF-16 length and whether it
// replaced undecodable bytes (and how many).
struct Character {
  std::string utf8;
  size_t units;
  size_t undecodable;
};
using Text = std::vector<Character>;

Character character(char32_t c) {
  Character ch{{}, c >= 0x10000 ? 2u : 1u, 0};
  gm::fuzz::putUtf8(c, ch.utf8);
  return ch;
}
Character replacement(size_t undecodable) { return {std::string(kReplacement), 1, undecodable}; }

// UTF-8 by the table of well-formed sequences.
Text decodeUtf8(std::string_view bytes) {
  Text text;
  for (size_t i = 0; i < bytes.size();) {
    gm::fuzz::Utf8Piece piece = gm::fuzz::utf8PieceAt(bytes, i);
    if (piece.wellFormed)
      text.push_back({std::string(bytes.substr(i, piece.length)), piece.length == 4 ? 2u : 1u, 0});
    else
      text.push_back(replacement(piece.length));
    i += piece.length;
  }
  return text;
}

// CP932 through the system's own converter (iconv here, called directly,
// not through the codec's tables), as much at a time as it takes.
Text decodeCp932(std::string_view bytes) {
  Text text;
  while (!bytes.empty()) {
    std::string out;
    size_t used = gm::convertCp932ToUtf8(bytes, out);
    for (Character& c : decodeUtf8(out)) text.push_back(std::move(c));
    bytes.remove_prefix(used);
    if (bytes.empty()) break;
    text.push_back(replacement(1));
    bytes.remove_prefix(1);
  }
  return text;
}

// UTF-16 code units; a surrogate without its partner and a last odd byte
// are undecodable.
Text decodeUtf16(std::string_view bytes, bool bigEndian) {
  std::vector<char16_t> units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a));
  }
  Text text;
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      text.push_back(character(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      ++i;
    } else if (high || low) {
      text.push_back(replacement(2));
    } else {
      text.push_back(character(u));
    }
  }
  if (bytes.size() % 2) text.push_back(replacement(1));
  return text;
}

struct Expected {
  std::string utf8;
  size_t undecodable = 0;
  bool truncated = false;
};

Expected keepUnits(const Text& text, size_t maxUnits) {
  Expected e;
  size_t units = 0;
  for (const Character& c : text) {
    if (units + c.units > maxUnits) {
      e.truncated = true;
      break;
    }
    units += c.units;
    e.utf8 += c.utf8;
    e.undecodable += c.undecodable;
  }
  return e;
}

void checkField(std::string_view raw, ByteForm form, size_t maxUnits, const Text& reference) {
  std::string scratch = "left over from an earlier field";
  gm::engine::DecodedField decoded = gm::engine::decodeField(raw, form, maxUnits, scratch);
  Expected expected = keepUnits(reference, maxUnits);
  GM_FUZZ_CHECK(decoded.text == expected.utf8, "the reference's text");
  GM_FUZZ_CHECK(decoded.undecodableBytes == expected.undecodable, "the reference's undecodable bytes");
  GM_FUZZ_CHECK(decoded.truncated == expected.truncated, "cut exactly when more was there");
}

std::string joined(const Text& text) {
  std::string s;
  for (const Character& c : text) s += c.utf8;
  return s;
}

std::string transcodeInPieces(std::string_view bytes, bool bigEndian, size_t cut1, size_t cut2) {
  gm::engine::Utf16Transcoder transcoder(bigEndian);
  std::string out;
  transcoder.transcode(bytes.substr(0, cut1), out);
  // A reader that seeks back resumes from a saved state.
  gm::engine::Utf16Transcoder::State saved = transcoder.state();
  std::string once;
  transcoder.transcode(bytes.substr(cut1, cut2 - cut1), once);
  transcoder.restore(saved);
  std::string again;
  transcoder.transcode(bytes.substr(cut1, cut2 - cut1), again);
  GM_FUZZ_CHECK(once == again, "a restored state transcodes the same");
  out += again;
  transcoder.transcode(bytes.substr(cut2), out);
  transcoder.finish(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static constexpr size_t kLimits[] = {0, 1, 2, 3, 4, 7, 16, 100, 32767};
  const size_t maxUnits = kLimits[data[0] % std::size(kLimits)];
  const std::string_view raw(reinterpret_cast<const char*>(data + 3), size - 3);
  const size_t cut1 = raw.empty() ? 0 : data[1] % (raw.size() + 1);
  const size_t cut2 = cut1 + (raw.size() - cut1 == 0 ? 0 : data[2] % (raw.size() - cut1 + 1));

  // CP932, also as the converter reads it.
  const Text cp932 = decodeCp932(raw);
  size_t undecodable = 0;
  GM_FUZZ_CHECK(gm::cp932ToUtf8(raw, &undecodable) == joined(cp932), "cp932ToUtf8 as iconv");
  GM_FUZZ_CHECK(undecodable == keepUnits(cp932, SIZE_MAX).undecodable, "cp932ToUtf8's count as iconv's");
  checkField(raw, ByteForm::Cp932, maxUnits, cp932);

  const Text utf8 = decodeUtf8(raw);
  checkField(raw, ByteForm::Utf8, maxUnits, utf8);

  // Where the reference decodes the two parts as it decodes the whole, the
  // field decoder must too.
  for (ByteForm form : {ByteForm::Cp932, ByteForm::Utf8}) {
    auto reference = form == ByteForm::Cp932 ? decodeCp932 : decodeUtf8;
    std::string_view head = raw.substr(0, cut1), tail = raw.substr(cut1);
    if (joined(reference(head)) + joined(reference(tail)) != joined(reference(raw))) continue;
    std::string s1, s2, s3;
    std::string parts = std::string(gm::engine::decodeField(head, form, SIZE_MAX, s1).text);
    parts += gm::engine::decodeField(tail, form, SIZE_MAX, s2).text;
    GM_FUZZ_CHECK(parts == gm::engine::decodeField(raw, form, SIZE_MAX, s3).text, "two parts decode as the whole");
  }

  for (bool bigEndian : {false, true}) {
    gm::engine::Utf16Transcoder whole(bigEndian);
    std::string transcoded;
    whole.transcode(raw, transcoded);
    whole.finish(transcoded);
    GM_FUZZ_CHECK(transcodeInPieces(raw, bigEndian, cut1, cut2) == transcoded, "pieces transcode as the whole");
    checkField(transcoded, ByteForm::Utf8FromUtf16, maxUnits, decodeUtf16(raw, bigEndian));
  }
  return 0;
}
