#include "settings/environment.h"

#include <cstdlib>

#ifdef _WIN32
#include "platform/utf8_path.h"
#endif

namespace gm::settings {

Environment processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
#ifdef _WIN32
    // The C runtime's wide copy of the environment: a user name outside the
    // 8-bit code page would come out of getenv as "?".
    const wchar_t* value = ::_wgetenv(std::wstring(name.begin(), name.end()).c_str());
    if (!value) return std::nullopt;
    return utf8Of(std::filesystem::path(value));
#else
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
#endif
  };
}

}  // namespace gm::settings
