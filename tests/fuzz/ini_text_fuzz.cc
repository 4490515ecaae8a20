// The settings file as bytes: any bytes can be read, and setting one key
// changes what reads back for that key only. After withIniValue the key
// reads back as the value written (its blanks dropped, a pair of quotes
// removed); every other section and key the file names reads as before;
// and setting the same value again changes no byte.
//
// Input: section, key and value, each ended by a backslash and one more
// byte (FuzzedDataProvider's strings; "\\" is a backslash), then the
// file's bytes. Names are made ones a program would use (keyName).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii_case.h"
#include "fuzz/fuzz_check.h"
#include "settings/ini_text.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string without(std::string s, std::string_view bytes) {
  std::erase_if(s, [&](char c) { return bytes.find(c) != std::string_view::npos; });
  return s;
}

// A name a program would use: on one line, without blanks around it; a key
// holds no "=" and does not begin like a header.
std::string sectionName(std::string raw) {
  std::string name(trimmed(without(std::move(raw), "\r\n")));
  return name.empty() ? "Settings" : name;
}
std::string keyName(std::string raw) {
  std::string name(trimmed(without(std::move(raw), "\r\n=")));
  name.erase(0, name.find_first_not_of(std::string_view("[ \t\v\f\x1A", 6)));
  return name.empty() ? "Key" : name;
}

// Every section and key name the file's lines could stand for, whatever
// the reader makes of them.
void namesIn(std::string_view file, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  size_t begin = 0;
  while (begin <= file.size() && sections.size() + keys.size() < 64) {
    size_t end = file.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) end = file.size();
    std::string_view text = trimmed(file.substr(begin, end - begin));
    size_t close = text.rfind(']');
    if (!text.empty() && text.front() == '[' && close != std::string_view::npos)
      sections.emplace_back(trimmed(text.substr(1, close - 1)));
    else
      keys.emplace_back(trimmed(text.substr(0, text.find('='))));
    begin = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = sectionName(input.ConsumeRandomLengthString(16));
  const std::string key = keyName(input.ConsumeRandomLengthString(16));
  const std::string value = without(input.ConsumeRandomLengthString(32), "\r\n");
  const std::string file = input.ConsumeRemainingBytesAsString();

  std::string written = gm::settings::withIniValue(file, section, key, value);

  std::string_view expected = trimmed(value);
  bool quoted = expected.size() >= 2 && (expected.front() == '"' || expected.front() == '\'');
  if (quoted && expected.back() == expected.front()) expected = expected.substr(1, expected.size() - 2);
  std::optional<std::string_view> readBack = gm::settings::findIniValue(written, section, key);
  GM_FUZZ_CHECK(readBack && *readBack == expected, "the key reads back as written");

  std::vector<std::string> sections = {"", section}, keys = {key};
  namesIn(file, sections, keys);
  for (const std::string& s : sections) {
    for (const std::string& k : keys) {
      if (gm::sameIgnoringAsciiCase(s, section) && gm::sameIgnoringAsciiCase(k, key)) continue;
      GM_FUZZ_CHECK(gm::settings::findIniValue(written, s, k) == gm::settings::findIniValue(file, s, k),
                    "every other key reads as before");
    }
  }

  GM_FUZZ_CHECK(gm::settings::withIniValue(written, section, key, value) == written,
                "setting the same value again changes nothing");
  return 0;
}
