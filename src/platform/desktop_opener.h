// The desktop's default program for a file ("open with").
#pragma once

#include <string>
#include <utility>

#include "base/message.h"

namespace gm {

// What became of a request to open a file, for the caller to tell the user:
// an opener shows nothing itself.
struct OpenOutcome {
  enum class Status {
    kStarted,    // a program was started for the file
    kNoProgram,  // the system has no program for files of this type
    kFailed,     // the system could not open it; `reason` says why
    kSkipped,    // an opener that opens nothing by design: nothing to tell
  };
  Status status = Status::kStarted;
  Message reason;  // for kFailed

  static OpenOutcome started() { return {Status::kStarted, {}}; }
  static OpenOutcome noProgram() { return {Status::kNoProgram, {}}; }
  static OpenOutcome failed(Message reason) { return {Status::kFailed, std::move(reason)}; }
  // In the system's own words, as it gave them.
  static OpenOutcome failed(std::string reason) { return failed(Message::verbatim(std::move(reason))); }
  static OpenOutcome skipped() { return {Status::kSkipped, {}}; }
};

class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  // Starts the program for the file, without a shell and without waiting
  // for it to end.
  virtual OpenOutcome open(const std::string& path) = 0;
};

// The desktop's own choice of program (xdg-open on Linux, the shell's
// "open" on Windows).
DesktopOpener& nativeDesktopOpener();

}  // namespace gm
