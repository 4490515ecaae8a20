#include "engine/engine_state.h"

#include "base/error.h"

namespace gm::engine {

Book& EngineState::requireBook(const char* member) {
  if (!book)
    throw Error(err::kApplicationDefined,
                std::string("'") + member + "' メソッドは失敗しました: 開いているブックがありません。");
  return *book;
}

}  // namespace gm::engine
