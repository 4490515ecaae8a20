/*
 * Wraps environmentVariable in a captureless lambda, so variables are looked up per call.
 */
#include "platform/environment.h"

namespace gm {

Environment processEnvironment() {
  return [](const std::string& name) { return environmentVariable(name); };
}

}  // namespace gm
