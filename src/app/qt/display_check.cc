#include "app/qt/display_check.h"

#include <string_view>

namespace gm::qt {
namespace {

bool isSet(const Environment& env, const std::string& name) {
  std::optional<std::string> value = env(name);
  return value && !value->empty();
}

// Qt takes its options with one dash or two.
bool isOption(std::string_view argument, std::string_view name) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return argument.starts_with('-') && argument.substr(1) == name;
}

bool needsDisplay(std::string_view platform) {
  platform = platform.substr(0, platform.find(':'));
  return platform == "xcb" || platform.starts_with("wayland");
}

}  // namespace

bool noDisplay(const Environment& env, const std::vector<std::string>& arguments) {
  if (isSet(env, "DISPLAY") || isSet(env, "WAYLAND_DISPLAY")) return false;
  std::string platforms = env("QT_QPA_PLATFORM").value_or("");
  // Both options take a value.
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (isOption(arguments[i], "platform")) {
      platforms = arguments[++i];  // Qt reads the last one given
    } else if (isOption(arguments[i], "display")) {
      return false;  // xcb's own option: the X server to use
    }
  }
  std::string_view rest = platforms;
  while (!rest.empty()) {
    size_t end = rest.find(';');
    std::string_view one = rest.substr(0, end);
    if (!one.empty() && !needsDisplay(one)) return false;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return true;
}

}  // namespace gm::qt
