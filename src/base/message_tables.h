// The catalog's tables, one per language (messages_ja.cc, messages_en.cc):
// each lists its texts by identifier, in any order, and is laid out by
// identifier when the program is built.
#pragma once

#include <array>
#include <string_view>

#include "base/message_id.h"

namespace gm {

struct MessageText {
  MessageId id;
  std::string_view text;
};

using MessageTable = std::array<std::string_view, kMessageCount>;

// The texts by identifier. A text listed twice stops the build; one not
// listed is empty (tests/base/message_test.cc finds it).
template <size_t N>
constexpr MessageTable byIdentifier(const MessageText (&texts)[N]) {
  MessageTable table{};
  for (const MessageText& t : texts) {
    std::string_view& slot = table[static_cast<size_t>(t.id)];
    if (!slot.empty()) throw "a message listed twice";
    slot = t.text;
  }
  return table;
}

const MessageTable& japaneseMessages();
const MessageTable& englishMessages();

}  // namespace gm
