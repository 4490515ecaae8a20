// The program's version on Windows: the VERSIONINFO resource of its own
// executable (platform/win32/version.rc.in, which the build fills in from
// the project's version), as Windows' own tools read it.
#include <windows.h>
#include <winver.h>

#include <cstring>
#include <memory>
#include <utility>

#include "platform/version.h"

namespace gm {
namespace {

// (major, minor) of the file version; (0, 0) for an executable built
// without the resource.
std::pair<int16_t, int16_t> readVersion() {
  HMODULE self = ::GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(self, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16) /* RT_VERSION */);
  if (!found) return {0, 0};
  HGLOBAL loaded = ::LoadResource(self, found);
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  DWORD size = ::SizeofResource(self, found);
  if (!data || size == 0) return {0, 0};
  // VerQueryValueW may write into the block it reads: it gets a copy, never
  // the resource itself.
  auto copy = std::make_unique<unsigned char[]>(size);
  std::memcpy(copy.get(), data, size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(copy.get(), L"\\", reinterpret_cast<void**>(&info), &length) || length < sizeof *info)
    return {0, 0};
  return {static_cast<int16_t>(HIWORD(info->dwFileVersionMS)), static_cast<int16_t>(LOWORD(info->dwFileVersionMS))};
}

const std::pair<int16_t, int16_t>& version() {
  static const std::pair<int16_t, int16_t> v = readVersion();
  return v;
}

}  // namespace

int16_t programVersionMajor() { return version().first; }
int16_t programVersionMinor() { return version().second; }

}  // namespace gm
