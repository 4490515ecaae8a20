// The process's environment variables, so that nothing outside the platform
// layer reads them itself, and the shape in which code that reads them is
// given them: tests hand it a few variables of their own (XDG_CONFIG_HOME,
// HOME or APPDATA pointed at a temporary folder, LANG, DISPLAY ...).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gm {

// The variable's value in UTF-8, or nothing when it is not set (on Windows
// from the wide environment: the 8-bit one turns a user name outside the
// ANSI code page into "?").
std::optional<std::string> environmentVariable(const std::string& name);

// An environment: a variable's value, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The running process's own (environmentVariable).
Environment processEnvironment();

}  // namespace gm
