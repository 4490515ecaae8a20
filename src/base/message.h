// A message to the user as the program composes it: an identifier from the
// catalog (base/message_id.h) and its arguments, rendered in a language
// from one table per language. Japanese (base/messages_ja.cc) is the
// system's own language: the desktop program shows it, errors carry it
// across the automation interface. The converter renders its messages in
// the user's language, English (base/messages_en.cc) included.
//
//   Message(MessageId::kNotSaved, {path, Message(MessageId::kNoMemory)})
//     Japanese: 「/d/a.xls」に保存できませんでした（メモリが不足しています）。
//     English:  '/d/a.xls' could not be saved (out of memory).
//
// A text writes argument n as "{n}" (from 1); English writes a word that
// agrees with a number as "{n|singular|plural}": "{2} {2|row|rows}" reads
// "1 row", "2 rows".
//
// To add a message: an identifier in message_id.h (with what its holes
// stand for) and its text in both tables; tests/base/message_test.cc checks
// that each table has every text and that their holes agree.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/message_id.h"

namespace gm {

enum class Language { English, Japanese };

class MessageArgument;

class Message {
 public:
  // An empty text.
  Message();
  Message(MessageId id, std::initializer_list<MessageArgument> arguments = {});
  Message(MessageId id, std::vector<MessageArgument> arguments);
  // A text that has no identifier of ours, shown as it is in every
  // language: what another program or the system said.
  static Message verbatim(std::string text);

  MessageId id() const { return id_; }
  const std::vector<MessageArgument>& arguments() const { return arguments_; }

  // This message with each message `part` inside it, at any depth, left
  // out (an empty text in its place).
  Message without(MessageId part) const;

 private:
  MessageId id_;
  std::vector<MessageArgument> arguments_;
};

// A text, taken as it is (a path, a name, what the system said); a number,
// written in decimal; or a message, rendered in the same language.
class MessageArgument {
 public:
  MessageArgument(std::string text) : value_(std::move(text)) {}
  MessageArgument(const char* text) : value_(std::string(text)) {}
  template <std::integral N>
  requires(!std::same_as<N, bool> && !std::same_as<N, char>) MessageArgument(N number)
      : value_(static_cast<int64_t>(number)) {}
  MessageArgument(Message message) : value_(std::move(message)) {}
  MessageArgument(MessageId id) : value_(Message(id)) {}

  const std::variant<std::string, int64_t, Message>& value() const { return value_; }

 private:
  std::variant<std::string, int64_t, Message> value_;
};

std::string render(const Message& message, Language language);

// The text of `id` in `language`'s table, holes and all.
std::string_view messageText(MessageId id, Language language);

// Two messages, the second on the line after the first.
Message lineAfterLine(Message first, Message second);

// A message reads as a text, compared or written to a stream, in the
// system's own language: as an error's description does.
bool operator==(const Message& message, std::string_view text);
std::ostream& operator<<(std::ostream& out, const Message& message);

}  // namespace gm
