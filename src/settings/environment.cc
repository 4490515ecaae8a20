/*
 * Hands out environmentVariable as an Environment; no variable is read until it is called.
 */
#include "settings/environment.h"

#include "platform/environment.h"

namespace gm::settings {

Environment processEnvironment() {
  return [](const std::string& name) { return environmentVariable(name); };
}

}  // namespace gm::settings
