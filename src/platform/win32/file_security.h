// Who may use a file or folder, in Windows' terms: the security descriptor
// (owner and access list) that the permission bits are on POSIX.
#pragma once

#include <windows.h>

#include <string>

namespace gm::win32 {

// A new file or folder made with these attributes is the current user's
// alone: its access list names only that user and inherits nothing from its
// folder. Without them (nullptr) it gets what its folder hands down.
class OwnerOnlyAccess {
 public:
  OwnerOnlyAccess();
  ~OwnerOnlyAccess();
  OwnerOnlyAccess(const OwnerOnlyAccess&) = delete;
  OwnerOnlyAccess& operator=(const OwnerOnlyAccess&) = delete;

  // nullptr when the user's identity could not be read: the file is then
  // made as any other, which is no worse than a folder's own protection.
  SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

// The SID of the user the process runs as, in its string form
// ("S-1-5-21-..."); empty when it cannot be read.
std::wstring currentUserSid();

// The SID of the owner of the open file (opened with READ_CONTROL), in its
// string form; empty when it cannot be read.
std::wstring ownerSidOf(HANDLE file);

// Gives the open file (opened with WRITE_DAC) the access list of the file at
// `model`, and its owner where the user may set it. ERROR_SUCCESS (0), or
// the system's error code.
DWORD copyAccess(HANDLE file, const std::wstring& model);

}  // namespace gm::win32
