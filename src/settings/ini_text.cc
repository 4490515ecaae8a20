/*
 * One forward scan, find, splits the bytes into lines and records where the section and the key
 * lie; both public functions work from that record. The lookup returns a view into the caller's
 * buffer, so that buffer must outlive the result. The setter copies the bytes around one replaced
 * or inserted entry into a new string and leaves its input untouched.
 */
#include "settings/ini_text.h"

#include <cassert>

#include "common/ascii_case.h"

namespace gm::settings {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// One line: its text is [begin, end), its line end [end, next).
struct Line {
  size_t begin, end, next;
  bool hasLineEnd() const { return next > end; }
};

Line lineAt(std::string_view file, size_t begin) {
  size_t end = file.find_first_of("\r\n", begin);
  if (end == std::string_view::npos) return {begin, file.size(), file.size()};
  size_t next = end + 1;
  // CR LF counts as one line end: in "a\r\nb" the first line has end 1 and next 3.
  if (file[end] == '\r' && next < file.size() && file[next] == '\n') ++next;
  return {begin, end, next};
}

// The section name when the line is a header.
std::optional<std::string_view> headerName(std::string_view text) {
  text = trimmed(text);
  if (text.empty() || text.front() != '[') return std::nullopt;
  // The last "]" counts, so "[a]b]" names "a]b". The first byte is "[", so close is at least 1 and
  // close - 1 cannot wrap.
  size_t close = text.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trimmed(text.substr(1, close - 1));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

Entry entryOf(std::string_view text) {
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) return {trimmed(text), {}};
  return {trimmed(text.substr(0, eq)), trimmed(text.substr(eq + 1))};
}

// What one pass over the file finds for a section and a key.
struct Found {
  bool section = false;
  // The section's last non-blank line (its header when it has no entries).
  Line lastLine{};
  std::optional<Line> keyLine;
  Entry entry;
};

Found find(std::string_view file, std::string_view section, std::string_view key) {
  Found found;
  // Past the mark, a header on the first line begins with "[", as headerName needs.
  size_t pos = file.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  bool inSection = false;
  while (pos < file.size()) {
    Line line = lineAt(file, pos);
    // Every pass moves on by at least one byte.
    assert(line.next > pos);
    pos = line.next;
    std::string_view text = file.substr(line.begin, line.end - line.begin);
    if (auto name = headerName(text)) {
      // Only the first matching section counts: the next header ends it.
      if (inSection) break;
      if (sameIgnoringAsciiCase(*name, section)) {
        inSection = found.section = true;
        found.lastLine = line;
      }
      continue;
    }
    if (!inSection || trimmed(text).empty()) continue;
    found.lastLine = line;
    // The first match stays, but the scan goes on because lastLine must still reach the section's
    // end.
    if (found.keyLine) continue;
    Entry entry = entryOf(text);
    if (sameIgnoringAsciiCase(entry.key, key)) {
      found.keyLine = line;
      found.entry = entry;
    }
  }
  return found;
}

std::string_view unquoted(std::string_view value) {
  // The size check keeps a lone quote from pairing with itself.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::optional<std::string_view> findIniValue(std::string_view file, std::string_view section, std::string_view key) {
  Found found = find(file, section, key);
  if (!found.keyLine) return std::nullopt;
  return unquoted(found.entry.value);
}

std::string withIniValue(std::string_view file, std::string_view section, std::string_view key,
                         std::string_view value) {
  Found found = find(file, section, key);
  std::string out;
  out.reserve(file.size() + section.size() + key.size() + value.size() + 8);
  auto appendEntry = [&](std::string_view name) { out.append(name).append("=").append(value).append(kLineEnd); };

  // The stored value is compared with its quotes still on: "5" in quotes differs from a plain 5,
  // so that line is rewritten without them.
  if (found.keyLine && found.entry.value == value) {
    out.append(file);
  } else if (found.keyLine) {
    out.append(file.substr(0, found.keyLine->begin));
    appendEntry(found.entry.key);
    out.append(file.substr(found.keyLine->next));
  } else if (found.section) {
    const Line& last = found.lastLine;
    out.append(file.substr(0, last.next));
    // The section may end the file without a line end; the new entry would otherwise run on from
    // its last line.
    if (!last.hasLineEnd()) out.append(kLineEnd);
    appendEntry(key);
    out.append(file.substr(last.next));
  } else {
    out.append(file);
    bool onlyBom = file == kUtf8Bom;
    // An unfinished last line gets its end first, or the header would join it; a file that is only
    // the mark needs none.
    if (!file.empty() && !onlyBom && file.back() != '\n' && file.back() != '\r') out.append(kLineEnd);
    out.append("[").append(section).append("]").append(kLineEnd);
    appendEntry(key);
  }
  return out;
}

}  // namespace gm::settings
