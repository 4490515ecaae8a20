// The permission bits of a file as a number, for tests that compare them
// with 0600 and the like.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace gm::test {

// All of them (with the set-id and sticky bits), links followed. A file
// that is not there throws, which ends the test as a failure.
inline unsigned permissionBitsOf(const std::string& path) {
  namespace fs = std::filesystem;
  fs::file_status status = fs::status(path);
  if (!fs::exists(status))
    throw fs::filesystem_error("no file to read the permissions of", path,
                               std::make_error_code(std::errc::no_such_file_or_directory));
  return static_cast<unsigned>(status.permissions() & fs::perms::mask);
}

}  // namespace gm::test
