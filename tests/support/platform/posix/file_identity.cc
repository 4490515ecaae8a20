/*
 * Tells files apart by the device and inode numbers stat reports; a failed stat gives no identity.
 */
#include "support/platform/file_identity.h"

#include <sys/stat.h>

namespace gm::test {

std::optional<FileIdentity> fileIdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace gm::test
