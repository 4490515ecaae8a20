#include "platform/file_identity.h"

namespace gm {

bool matches(const FileIdentity& now, const FileIdentity& noted, IdentityMatch match) {
  bool place = now.kind == noted.kind && now.device == noted.device && now.file == noted.file &&
               now.owner == noted.owner && (now.kind == FileIdentity::Kind::kFolder || now.links == 1);
  if (match == IdentityMatch::kSamePlace) return place;
  return place && now.size == noted.size && now.changed == noted.changed && now.links == noted.links;
}

}  // namespace gm
