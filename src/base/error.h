// A failure as the program and its platform report it: a 32-bit number and a
// message (base/message.h). Routines raise it by throwing; the handlers at
// the end of the guarded routines catch it and show it with ShowErrMsg.
//
// Its description is the message in Japanese, the system's own language:
// that is what crosses the automation interface (an error Excel raises
// there has a number and a description and no identifier of ours).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/message.h"

namespace gm {

// Numbers the program raises itself, as a BASIC runtime numbers them.
namespace err {
inline constexpr int32_t kInvalidCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kArrayLocked = 10;
inline constexpr int32_t kDivisionByZero = 11;
inline constexpr int32_t kUserInterrupt = 18;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kInternalError = 51;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kFileAlreadyExists = 58;
inline constexpr int32_t kDiskFull = 61;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccess = 75;
inline constexpr int32_t kPathNotFound = 76;
inline constexpr int32_t kCannotCreateObject = 429;
inline constexpr int32_t kNoAutomation = 430;
inline constexpr int32_t kUnknownMember = 438;
inline constexpr int32_t kAutomationError = 440;
inline constexpr int32_t kActionNotSupported = 445;
inline constexpr int32_t kNoNamedArgs = 446;
inline constexpr int32_t kLocaleNotSupported = 447;
inline constexpr int32_t kNamedArgNotFound = 448;
inline constexpr int32_t kArgNotOptional = 449;
inline constexpr int32_t kWrongArgumentCount = 450;
inline constexpr int32_t kNotACollection = 451;
inline constexpr int32_t kUnsupportedAutomationType = 458;
inline constexpr int32_t kApplicationDefined = 1004;
}  // namespace err

class Error : public std::runtime_error {
 public:
  Error(int32_t number, Message message);
  // A description with no identifier of ours (what Excel said): it is
  // shown as it came, in every language.
  Error(int32_t number, std::string description);
  // An error with the standard message of `number`.
  explicit Error(int32_t number);

  int32_t number() const { return number_; }
  const Message& message() const { return message_; }
  const std::string& description() const { return description_; }

 private:
  int32_t number_;
  Message message_;
  std::string description_;
};

// The standard message of a number the program raises itself, or a generic
// one for numbers it does not know; and its description.
Message standardMessage(int32_t number);
std::string standardDescription(int32_t number);

// Inside a handler (catch (...)): the failure being handled as an Error,
// whatever was thrown: itself for an Error, 7 for running out of memory,
// 51 (an internal error, with what it said) for anything else. So every
// failure reaches the user as a report, and the work unwinds, cleaning up.
Error currentFailure();

// Turns a POSIX errno into the file error a user understands: missing path,
// no permission, disk full ... `what` names the file or operation and is
// appended to the description.
Error fileError(int errnoValue, const std::string& what);

// The same for a file that was to be read: no permission is 70 as ever,
// but it says that the file cannot be read, not that it cannot be written.
Error readError(int errnoValue, const std::string& what);

}  // namespace gm
