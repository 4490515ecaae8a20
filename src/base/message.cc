#include "base/message.h"

#include <algorithm>
#include <cassert>

#include "base/message_tables.h"

namespace gm {

namespace {

// The number of arguments a message takes: its text's highest hole. Both
// tables agree on it (tests/base/message_test.cc).
[[maybe_unused]] size_t argumentCount(MessageId id) {
  const std::string_view pattern = messageText(id, Language::Japanese);
  size_t highest = 0;
  for (size_t open = pattern.find('{'); open != std::string_view::npos; open = pattern.find('{', open + 1)) {
    size_t n = 0;
    for (size_t i = open + 1; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i)
      n = n * 10 + static_cast<size_t>(pattern[i] - '0');
    highest = std::max(highest, n);
  }
  return highest;
}

}  // namespace

Message::Message() : Message(MessageId::kVerbatim, {std::string()}) {}

// A message given too few arguments would render a hole as nothing, and
// one given too many would drop what the caller meant to say, unnoticed
// by anything but a test comparing its exact text: debug builds (the
// sanitizers' among them) stop at the call that does it.
Message::Message(MessageId id, std::initializer_list<MessageArgument> arguments) : id_(id), arguments_(arguments) {
  assert(arguments_.size() == argumentCount(id_));
}

Message::Message(MessageId id, std::vector<MessageArgument> arguments) : id_(id), arguments_(std::move(arguments)) {
  assert(arguments_.size() == argumentCount(id_));
}

Message Message::verbatim(std::string text) { return Message(MessageId::kVerbatim, {std::move(text)}); }

Message Message::without(MessageId part) const {
  std::vector<MessageArgument> arguments;
  for (const MessageArgument& a : arguments_) {
    const Message* nested = std::get_if<Message>(&a.value());
    if (!nested) {
      arguments.push_back(a);
    } else if (nested->id() == part) {
      arguments.emplace_back(Message());
    } else {
      arguments.emplace_back(nested->without(part));
    }
  }
  return Message(id_, std::move(arguments));
}

std::string_view messageText(MessageId id, Language language) {
  const MessageTable& table = language == Language::Japanese ? japaneseMessages() : englishMessages();
  const size_t index = static_cast<size_t>(id);
  return index < table.size() ? table[index] : std::string_view();
}

namespace {

// The argument a hole names ("2" in "{2}" or "{2|row|rows}"), or nothing.
const MessageArgument* argumentNamed(const Message& message, std::string_view number) {
  size_t n = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return nullptr;
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  return n >= 1 && n <= message.arguments().size() ? &message.arguments()[n - 1] : nullptr;
}

void append(std::string& text, const MessageArgument& argument, Language language) {
  const auto& value = argument.value();
  if (const std::string* s = std::get_if<std::string>(&value)) {
    text += *s;
  } else if (const int64_t* n = std::get_if<int64_t>(&value)) {
    text += std::to_string(*n);
  } else {
    text += render(std::get<Message>(value), language);
  }
}

// "{n|singular|plural}": the singular when argument n is the number 1.
void appendForm(std::string& text, const MessageArgument* argument, std::string_view forms) {
  const size_t bar = forms.find('|');
  const int64_t* n = argument ? std::get_if<int64_t>(&argument->value()) : nullptr;
  text += n && *n == 1 ? forms.substr(0, bar) : bar == std::string_view::npos ? forms : forms.substr(bar + 1);
}

}  // namespace

std::string render(const Message& message, Language language) {
  const std::string_view pattern = messageText(message.id(), language);
  std::string text;
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t open = pattern.find('{', at);
    const size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) {
      text += pattern.substr(at);
      break;
    }
    text += pattern.substr(at, open - at);
    const std::string_view hole = pattern.substr(open + 1, close - open - 1);
    const size_t bar = hole.find('|');
    const MessageArgument* argument = argumentNamed(message, hole.substr(0, bar));
    if (bar != std::string_view::npos) {
      appendForm(text, argument, hole.substr(bar + 1));
    } else if (argument) {
      append(text, *argument, language);
    }
    at = close + 1;
  }
  return text;
}

Message lineAfterLine(Message first, Message second) {
  return Message(MessageId::kLineAfterLine, {std::move(first), std::move(second)});
}

bool operator==(const Message& message, std::string_view text) { return render(message, Language::Japanese) == text; }

std::ostream& operator<<(std::ostream& out, const Message& message) {
  return out << render(message, Language::Japanese);
}

}  // namespace gm
