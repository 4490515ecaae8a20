/*
 * Splits a Windows command line in two steps: textAfterProgramName skips the name, then
 * splitCommandLine cuts the rest into arguments. Backslashes have no special meaning in the first
 * step.
 */
#include "platform/command_line.h"

namespace gm {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view textAfterProgramName(std::string_view line) {
  size_t i = 0;
  for (bool quoted = false; i < line.size(); ++i) {
    if (line[i] == '"')
      quoted = !quoted;
    else if (!quoted && isBlank(line[i]))
      break;
  }
  while (i < line.size() && isBlank(line[i])) ++i;
  return line.substr(i);
}

std::vector<std::string> splitCommandLine(std::string_view text) {
  std::vector<std::string> arguments;
  size_t i = 0;
  for (;;) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i == text.size()) return arguments;
    // Stored even if it stays empty, so a bare pair of quotes yields an empty argument.
    std::string argument;
    bool quoted = false;
    while (i < text.size()) {
      size_t backslashes = 0;
      while (i < text.size() && text[i] == '\\') ++backslashes, ++i;
      if (i < text.size() && text[i] == '"') {
        argument.append(backslashes / 2, '\\');
        // Three backslashes and a quote give one backslash (3 / 2) and a literal quote.
        if (backslashes % 2) {
          argument += '"';
          ++i;
        } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      argument.append(backslashes, '\\');
      // An unclosed quote makes the argument run to the end of the text.
      if (i == text.size() || (!quoted && isBlank(text[i]))) break;
      argument += text[i++];
    }
    arguments.push_back(std::move(argument));
  }
}

}  // namespace gm
