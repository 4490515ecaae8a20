// Which file a path leads to, as the file system tells files apart (on
// POSIX the device and the inode): a file replaced by another under the same
// name gets a new identity; a file rewritten in place or renamed keeps its.
//
//   std::optional<gm::test::FileIdentity> before = gm::test::fileIdentityOf(path);
//   ... save ...
//   EXPECT_NE(gm::test::fileIdentityOf(path), before) << "replaced, not rewritten";
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace gm::test {

struct FileIdentity {
  uint64_t device = 0;  // the file system it is on
  uint64_t file = 0;    // the file within it
  bool operator==(const FileIdentity&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FileIdentity& id) {
  return out << id.device << ":" << id.file;
}

// Links are followed; none when the path leads nowhere.
std::optional<FileIdentity> fileIdentityOf(const std::string& path);

}  // namespace gm::test
