// Windows' error codes as the errno values the platform interfaces report
// (base/file_error.h): callers and their messages stay the same on both
// systems. And, where a caller passes on what the system said, its text.
#pragma once

#include <cstdint>
#include <string>

#include "base/message.h"

namespace gm::win32 {

// The errno value for a GetLastError() code: ENOENT for a missing file or
// folder, EACCES for a refusal (a file in use by another program included),
// EEXIST, ENOSPC for a full disk or quota, EINVAL for a name Windows does not
// allow; EIO for anything else.
int errnoFromSystemError(uint32_t code);

// The system's own text for a GetLastError() code or an HRESULT, in the
// user's language, without its line end; empty when the system has none.
std::string systemText(uint32_t code);

// systemText, or "エラー (code)" (MessageId::kErrorNumber) when the system
// has none. The text, and the message that is it.
std::string systemErrorText(uint32_t code);
Message systemErrorMessage(uint32_t code);

}  // namespace gm::win32
