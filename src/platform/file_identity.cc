#include "platform/file_identity.h"

#include "platform/native_file_system.h"

namespace gm {

bool matches(const FileIdentity& now, const FileIdentity& noted, IdentityMatch match) {
  bool place = now.kind == noted.kind && now.device == noted.device && now.file == noted.file &&
               now.owner == noted.owner && (now.kind == FileIdentity::Kind::kFolder || now.links == 1);
  if (match == IdentityMatch::kSamePlace) return place;
  return place && now.size == noted.size && now.changed == noted.changed && now.links == noted.links;
}

// Both systems' removal by identity is the one above (posix/, win32/
// file_identity.cc), so the file system's is written once.
bool NativeFileSystem::removeFileIfStill(const std::string& path, const FileIdentity& made) {
  return removeIfStill(path, made, IdentityMatch::kSamePlace, {});
}

}  // namespace gm
