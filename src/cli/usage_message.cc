#include "cli/usage_message.h"

namespace gm::cli {

Message usageErrorMessage(const UsageError& e) {
  using Kind = UsageError::Kind;
  // A short option ("-x") is named by its letter alone, as getopt does.
  const bool shortOption = e.subject.rfind("--", 0) != 0;
  const std::string letter = e.subject.empty() ? std::string() : e.subject.substr(1);
  switch (e.kind) {
    case Kind::UnknownOption:
      return shortOption ? Message(MessageId::kUnknownShortOption, {letter})
                         : Message(MessageId::kUnknownLongOption, {e.subject});
    case Kind::AmbiguousOption: return Message(MessageId::kAmbiguousOption, {e.subject});
    case Kind::MissingValue:
      return shortOption ? Message(MessageId::kMissingShortValue, {letter})
                         : Message(MessageId::kMissingLongValue, {e.subject});
    case Kind::UnexpectedValue: return Message(MessageId::kUnexpectedValue, {e.subject});
    case Kind::BadFormat: return Message(MessageId::kBadFormat, {e.subject});
    case Kind::BadFields: return Message(MessageId::kBadFields, {e.subject});
    case Kind::BadNumber: return Message(MessageId::kBadNumber, {e.subject, e.value});
    case Kind::FieldsWithoutFixed: return MessageId::kFieldsWithoutFixed;
    case Kind::FixedWithoutFields: return MessageId::kFixedWithoutFields;
    case Kind::NoInput: return MessageId::kNoInput;
    case Kind::SeveralInputsNeedOutputDir: return MessageId::kSeveralInputsNeedOutputDir;
    case Kind::StandardInputTwice: return MessageId::kStandardInputTwice;
    case Kind::StandardInputNeedsOutput: return MessageId::kStandardInputNeedsOutput;
    case Kind::OpenStandardOutput: return MessageId::kOpenStandardOutput;
    case Kind::SameWorkbookTwice: return Message(MessageId::kSameWorkbookTwice, {e.subject});
    case Kind::WorkbookToTerminal: return MessageId::kWorkbookToTerminal;
  }
  return MessageId::kNoInput;
}

}  // namespace gm::cli
