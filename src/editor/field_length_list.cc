#include "editor/field_length_list.h"

#include <optional>

#include "base/error.h"
#include "common/globals.h"
#include "common/int16.h"
#include "common/number_text.h"

namespace gm {

std::vector<std::string_view> splitAtCrLf(std::string_view text) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  for (;;) {
    size_t lineEnd = text.find("\r\n", start);
    if (lineEnd == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, lineEnd - start));
    start = lineEnd + 2;
  }
}

bool replaceFieldList(std::string_view text) {
  std::vector<std::string_view> pieces = splitAtCrLf(text);
  // The index of the last piece is a 16-bit number: 32,769 pieces overflow.
  int16_t lastIndex = toInt16(static_cast<int64_t>(pieces.size()) - 1);
  if (lastIndex <= 0) return false;

  std::vector<int16_t> working(static_cast<size_t>(lastIndex) + 1);
  int16_t accepted = 0;
  // A 16-bit loop counter: its step past the last index overflows when that
  // index is 32,767, so a text of exactly 32,768 pieces fails after its last
  // piece, with the list unchanged.
  for (int16_t i = 0; i <= lastIndex; i = addInt16(i, 1)) {
    std::optional<double> value = parseNumber(pieces[static_cast<size_t>(i)], NumberGrammar{.allowExponent = true});
    if (!value || !(*value > 0)) continue;
    working[static_cast<size_t>(accepted)] = roundToInt16(*value);
    accepted = addInt16(accepted, 1);
  }

  gFieldCount = accepted;
  // Rebuilding an array with no entries is a subscript error; the count has
  // already been set, so the list reads as empty afterwards.
  if (accepted == 0) throw Error(err::kSubscriptOutOfRange);
  gFieldLen.assign(working.begin(), working.begin() + accepted);
  return true;
}

}  // namespace gm
