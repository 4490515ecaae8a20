#include "platform/win32/file_security.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>

namespace gm::win32 {

std::wstring currentUserSid() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  auto buffer = std::make_unique<unsigned char[]>(size ? size : 1);
  std::wstring text;
  if (size && ::GetTokenInformation(token, TokenUser, buffer.get(), size, &size)) {
    wchar_t* sid = nullptr;
    if (::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &sid)) {
      text = sid;
      ::LocalFree(sid);
    }
  }
  ::CloseHandle(token);
  return text;
}

std::wstring ownerSidOf(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS)
    return {};
  std::wstring text;
  wchar_t* sid = nullptr;
  if (owner && ::ConvertSidToStringSidW(owner, &sid)) {
    text = sid;
    ::LocalFree(sid);
  }
  ::LocalFree(descriptor);
  return text;
}

OwnerOnlyAccess::OwnerOnlyAccess() {
  std::wstring sid = currentUserSid();
  if (sid.empty()) return;
  // D:P protects the list from inheritance; the one entry gives the user
  // full access (FA) to the file, or to the folder and everything made in
  // it (OICI: objects and containers inherit it).
  std::wstring sddl = L"D:P(A;OICI;FA;;;" + sid + L")";
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr))
    descriptor_ = nullptr;
  attributes_.nLength = sizeof attributes_;
  attributes_.lpSecurityDescriptor = descriptor_;
  attributes_.bInheritHandle = FALSE;
}

OwnerOnlyAccess::~OwnerOnlyAccess() {
  if (descriptor_) ::LocalFree(descriptor_);
}

DWORD copyAccess(HANDLE file, const std::wstring& model) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD rc =
      ::GetNamedSecurityInfoW(model.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &dacl, nullptr, &descriptor);
  if (rc != ERROR_SUCCESS) return rc;
  // The owner first, as on POSIX; only a privileged user may give the file
  // to someone else, so a refusal leaves it the user's own.
  ::SetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner, nullptr, nullptr, nullptr);
  // The old file's list as it was, inherited entries and protection alike.
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  SECURITY_INFORMATION what =
      DACL_SECURITY_INFORMATION |
      ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
  rc = ::SetSecurityInfo(file, SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr);
  ::LocalFree(descriptor);
  return rc;
}

}  // namespace gm::win32
