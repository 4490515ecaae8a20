// Turning the text of the field-length box into the shared field list
// gFieldLen/gFieldCount: one length per line, lines ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gm {

// Splits at every CR LF pair, keeping empty pieces: "" gives no pieces,
// a text without CR LF one, a text ending in CR LF an empty last piece.
// A lone CR or LF does not split.
std::vector<std::string_view> splitAtCrLf(std::string_view text);

// The work of the dialog's OK button on `text`. Returns false, changing
// nothing, when the text holds fewer than two pieces (an empty text, or one
// line typed without a line break). Otherwise every piece that reads as a
// number greater than 0 is rounded half to even and kept in order; then
// gFieldCount is set to their count and gFieldLen rebuilt with them.
//
// Throws gm::Error 6 (overflow) for more than 32,768 pieces, for a value
// outside 16 bits, or for a piece counter stepping past 32,767; the list is
// then unchanged. Throws gm::Error 9 (subscript out of range) when no piece
// was kept: gFieldCount is 0 by then, gFieldLen keeps its old entries.
bool replaceFieldList(std::string_view text);

}  // namespace gm
