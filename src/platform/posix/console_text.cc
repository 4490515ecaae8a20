#include "platform/console_text.h"

namespace gm {

void showUtf8OnTheConsole() {
  // A terminal here takes the bytes as they are.
}

}  // namespace gm
