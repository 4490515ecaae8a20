/*
 * Builds the error and returns it; throwing is left to the caller.
 */
#include "platform/copy_errors.h"

namespace gm {

Error sourceChangedWhileCopied(const std::string& from) {
  return Error(err::kPathFileAccess, Message(MessageId::kSourceChangedWhileCopied, {from}));
}

}  // namespace gm
