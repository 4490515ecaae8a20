// Finding and setting one key of a settings file held as bytes, leaving
// every other byte as it was.
//
// How the bytes are read:
//   file    := [UTF-8 BOM] line*
//   line    := bytes* (CR LF | LF | CR | end of file)
//   header  := blanks "[" name "]" anything      name: up to the line's last "]"
//   entry   := blanks key [blanks "=" value]     key: up to the first "="
// Blanks are space, tab, vertical tab, form feed and Ctrl-Z; they are dropped
// around section names, keys and values. A line that holds only blanks is
// blank; any other line that is not a header is an entry of the section
// above it (a line with no "=" is a key with an empty value, and a comment
// is simply a key nobody asks for). Lines before the first header belong to
// no section. Section and key names match without regard to ASCII letter
// case. The first matching section is the one used, and in it the first
// matching key; later repeats are never read and never changed.
//
// Both functions look at each byte at most a fixed number of times, so a
// huge or binary file costs time linear in its size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gm::settings {

// The key's value with its blanks dropped, a pair of matching quotes (" or ')
// around it removed; nothing when the section or the key is missing.
std::optional<std::string_view> findIniValue(std::string_view file, std::string_view section, std::string_view key);

// `file` with the key set to `value`: the key's line is replaced by
// key=value (the key spelled as the file spells it), or key=value is added
// behind the last non-blank line of the section, or the section and the key
// are added at the end of the file. The lines written end in CR LF; the
// bytes of every other line stay as they were. A key that already holds
// exactly `value` (blanks around it aside) keeps its line as it stands.
std::string withIniValue(std::string_view file, std::string_view section, std::string_view key, std::string_view value);

}  // namespace gm::settings
