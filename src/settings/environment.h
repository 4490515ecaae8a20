// The process environment as the settings code asks for it, injected so
// that tests point XDG_CONFIG_HOME and HOME (APPDATA on Windows) at a
// temporary folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gm::settings {

// The variable's value, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The running process's own environment, in UTF-8 (platform/environment.h).
Environment processEnvironment();

}  // namespace gm::settings
