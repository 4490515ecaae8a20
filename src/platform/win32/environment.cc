#include "platform/environment.h"

#include <cstdlib>

#include "platform/win32/wide_text.h"

namespace gm {

std::optional<std::string> environmentVariable(const std::string& name) {
  const wchar_t* value = ::_wgetenv(win32::widen(name).c_str());
  if (!value) return std::nullopt;
  return win32::narrow(value);
}

}  // namespace gm
