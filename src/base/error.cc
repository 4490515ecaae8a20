/*
 * Builds Error values from the forms a failure arrives in: a number, a text, an exception in
 * flight or an errno value. Every constructor ends in the one taking a number and a Message, which
 * renders the Japanese text once for both what() and the description. For errno values,
 * fileErrorNumber() picks the number, and withCause() then wraps the chosen message with the file
 * and the system's reason. The Message is kept beside the text so that a caller can render it
 * again in another language.
 */
#include "base/error.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace gm {

// The order matters: the base class is initialised first and renders the message while it is still
// whole, and only then is it moved into message_. description_ is copied from what(), so the two
// hold the same text.
Error::Error(int32_t number, Message message)
    : std::runtime_error(render(message, Language::Japanese)),
      number_(number),
      message_(std::move(message)),
      description_(what()) {}

// The text becomes the argument of a verbatim message and not a pattern, so braces in it are kept
// as they are: render() looks for holes in the pattern alone.
Error::Error(int32_t number, std::string description) : Error(number, Message::verbatim(std::move(description))) {}

// The number is kept even when standardMessage() has no text of its own for it: Error(1234)
// reports 1234 with the application-defined message.
Error::Error(int32_t number) : Error(number, standardMessage(number)) {}

// Each MessageId turns into a Message without arguments, so the texts named here must have no
// holes; a debug build stops at the assertion in Message's constructor otherwise. A new number in
// the err namespace needs a case here to get its own wording.
Message standardMessage(int32_t number) {
  switch (number) {
    case err::kInvalidCall: return MessageId::kInvalidCall;
    case err::kOverflow: return MessageId::kOverflow;
    case err::kSubscriptOutOfRange: return MessageId::kSubscriptOutOfRange;
    case err::kArrayLocked: return MessageId::kArrayLocked;
    case err::kDivisionByZero: return MessageId::kDivisionByZero;
    case err::kUserInterrupt: return MessageId::kUserInterrupt;
    case err::kOutOfMemory: return MessageId::kOutOfMemory;
    case err::kInternalError: return MessageId::kInternalError;
    case err::kTypeMismatch: return MessageId::kTypeMismatch;
    case err::kFileNotFound: return MessageId::kFileNotFound;
    case err::kFileAlreadyExists: return MessageId::kFileAlreadyExists;
    case err::kDiskFull: return MessageId::kDiskFull;
    case err::kPermissionDenied: return MessageId::kPermissionDenied;
    case err::kPathFileAccess: return MessageId::kPathFileAccess;
    case err::kPathNotFound: return MessageId::kPathNotFound;
    case err::kCannotCreateObject: return MessageId::kCannotCreateObject;
    case err::kNoAutomation: return MessageId::kNoAutomation;
    case err::kUnknownMember: return MessageId::kUnknownMember;
    case err::kAutomationError: return MessageId::kAutomationError;
    case err::kActionNotSupported: return MessageId::kActionNotSupported;
    case err::kNoNamedArgs: return MessageId::kNoNamedArgs;
    case err::kLocaleNotSupported: return MessageId::kLocaleNotSupported;
    case err::kNamedArgNotFound: return MessageId::kNamedArgNotFound;
    case err::kArgNotOptional: return MessageId::kArgNotOptional;
    case err::kWrongArgumentCount: return MessageId::kWrongArgumentCount;
    case err::kNotACollection: return MessageId::kNotACollection;
    case err::kUnsupportedAutomationType: return MessageId::kUnsupportedAutomationType;
    // Takes 1004 itself, which has no case above, along with every number not listed.
    default: return MessageId::kApplicationDefined;
  }
}

// Gives the same text as the description of Error(number), without building an Error.
std::string standardDescription(int32_t number) { return render(standardMessage(number), Language::Japanese); }

// Call it only while an exception is being handled: it rethrows that exception to sort it by type,
// and a bare throw with nothing in flight ends the program through std::terminate. The order of
// the handlers counts, because Error and std::bad_alloc both derive from std::exception and would
// be taken for internal errors if that handler stood first.
Error currentFailure() {
  try {
    throw;
  } catch (const Error& e) {
    // Returned by value as a plain Error, so a FileError keeps its number and message here but
    // loses its cause(). A handler that needs the errno value must catch FileError itself.
    return e;
  } catch (const std::bad_alloc&) {
    return Error(err::kOutOfMemory);
  } catch (const std::exception& e) {
    // The detail is nested as an argument, so the leading words still follow the language: what()
    // giving "stoi" reads "Internal error. (stoi)" in English, with the exception's own text
    // unchanged.
    return Error(err::kInternalError, Message(MessageId::kWithDetail, {MessageId::kInternalError, e.what()}));
  } catch (...) {
    // For thrown values that do not derive from std::exception; they offer no text to add.
    return Error(err::kInternalError);
  }
}

namespace {

// Sorts errno values into the few numbers a user is told about. fileError() and readError() both
// use it, so a cause has the same number whether the file was read or written.
int32_t fileErrorNumber(int errnoValue) {
  switch (errnoValue) {
    // A missing file and a missing folder share ENOENT, so both become 76 (path not found); 53 is
    // not given here.
    case ENOENT:
    case ENOTDIR: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPermissionDenied;
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines EDQUOT, hence the guard. A used-up quota counts as a full disk
    // and shares the return below with ENOSPC.
    case EDQUOT:
#endif
      return err::kDiskFull;
    case EEXIST: return err::kFileAlreadyExists;
    // Any other value, EIO for example, becomes the general 75; the system's own reason still
    // reaches the user through withCause() when a file is named.
    default: return err::kPathFileAccess;
  }
}

// Expects the number already chosen and takes over the message. The number is not changed by the
// wrapping, only the text.
Error withCause(int32_t number, Message message, int errnoValue, const std::string& what) {
  // With nothing to name, the message stands alone and the system's reason is left out too.
  if (what.empty()) return Error(number, std::move(message));
  // The kWithCause form puts the message first, then the file and the reason: ENOSPC on /d/a.xls
  // reads in English "Not enough free disk space. (/d/a.xls: ...)", ending with what strerror
  // says. strerror's buffer may be reused by a later call, but the argument copies it into a
  // string at once.
  return Error(number, Message(MessageId::kWithCause, {std::move(message), what, std::strerror(errnoValue)}));
}

}  // namespace

// An EACCES on a file gives number 70 with the standard text, which speaks of writing; use
// readError() where the file was being read.
Error fileError(int errnoValue, const std::string& what) {
  int32_t number = fileErrorNumber(errnoValue);
  return withCause(number, standardMessage(number), errnoValue, what);
}

// Differs from fileError() in one case only: EACCES, EPERM and EROFS still give 70, but the text
// is kCannotRead, in English "Cannot read the file." instead of "Cannot write.". A missing file,
// for example, reads the same from both.
Error readError(int errnoValue, const std::string& what) {
  int32_t number = fileErrorNumber(errnoValue);
  return withCause(number, number == err::kPermissionDenied ? MessageId::kCannotRead : standardMessage(number),
                   errnoValue, what);
}

}  // namespace gm
