#include "automation/factory_registry.h"

#include <algorithm>
#include <cctype>

#include "common/error.h"

namespace gm {
namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

void FactoryRegistry::add(const std::string& progId, Maker maker) {
  makers_[lower(progId)] = std::move(maker);
}

ObjectRef FactoryRegistry::createObject(const std::string& progId) {
  auto it = makers_.find(lower(progId));
  if (it == makers_.end()) throw Error(err::kCannotCreateObject);
  ObjectRef object = it->second();
  if (!object) throw Error(err::kCannotCreateObject);
  return object;
}

}  // namespace gm
