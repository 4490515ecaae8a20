/*
 * Finds the maker registered under the lowered identifier and runs it to create an object.
 */
#include "automation/factory_registry.h"

#include "base/error.h"
#include "common/ascii_case.h"

namespace gm {
// Adding an identifier again, in whatever letter case, replaces its earlier maker.
void FactoryRegistry::add(const std::string& progId, Maker maker) { makers_[asciiLowered(progId)] = std::move(maker); }

ObjectRef FactoryRegistry::createObject(const std::string& progId, const NamedArgs& hints) {
  auto it = makers_.find(asciiLowered(progId));
  if (it == makers_.end()) throw Error(err::kCannotCreateObject);
  ObjectRef object = it->second(hints);
  if (!object) throw Error(err::kCannotCreateObject);
  return object;
}

}  // namespace gm
