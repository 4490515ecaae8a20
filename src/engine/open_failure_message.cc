/*
 * Builds the message from a heading, the path and a reason: the outcome's own, or one naming the
 * file type when no program was found.
 */
#include "engine/open_failure_message.h"

#include "platform/path_parts.h"

namespace gm::engine {

Message openFailureMessage(const std::string& path, bool recoveryCopy, const OpenOutcome& outcome) {
  if (outcome.status != OpenOutcome::Status::kNoProgram)
    return Message(recoveryCopy ? MessageId::kCopySavedNotOpened : MessageId::kSavedNotOpened,
                   {nativePath(path), outcome.reason});
  // substr(dot) keeps the dot, so a path ending in ".xls" names ".xls"; without an extension the
  // general wording is used.
  const size_t dot = extensionDotOf(path);
  return Message(
      recoveryCopy ? MessageId::kCopySavedNoProgram : MessageId::kSavedNoProgram,
      {nativePath(path), dot == std::string::npos ? Message(MessageId::kNoProgramForType)
                                                  : Message(MessageId::kNoProgramForExtension, {path.substr(dot)})});
}

}  // namespace gm::engine
