// The system's messages in the converter's language. They are Japanese
// wherever they come from (the conversion command, the export, the engine,
// the error descriptions); for an English run a table puts each line into
// English. The table holds the texts a conversion can meet, each as a
// pattern whose holes take the parts that vary (names, numbers, the
// description inside another message):
//
//   "「{}」に保存できませんでした（{*}）。"  →  "'{1}' could not be saved ({2})."
//
// "{}" is taken over as it is, "{*}" is itself put into English; the
// English side names the holes by their place, so it may reorder them,
// and writes a word that agrees with a count as "{2:rows}" (cli/english_forms.h):
//
//   "・{} 行を超えた {} 行は…"  →  "- {2} {2:rows} past row {1} {2:were} left out."
#pragma once

#include <string>

#include "cli/console_language.h"

namespace gm::cli {

// `text` for the user: unchanged in Japanese; in English line by line, a
// line the table does not know kept as it is. Lines are separated by LF or
// CR LF; the result separates them by LF.
std::string systemText(const std::string& text, Language language);

// One line in English, or the line itself when the table does not know it.
std::string lineInEnglish(const std::string& line);

}  // namespace gm::cli
