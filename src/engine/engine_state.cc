/*
 * Gives members the open workbook, throwing before a null book can be dereferenced.
 */
#include "engine/engine_state.h"

#include "base/error.h"

namespace gm::engine {

Book& EngineState::requireBook(const char* member) {
  if (!book) throw Error(err::kApplicationDefined, Message(MessageId::kNoWorkbookOpen, {member}));
  return *book;
}

}  // namespace gm::engine
