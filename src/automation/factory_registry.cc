/*
 * Finds makers by lower-cased identifier, and reports an unknown identifier and a maker's null
 * result as the same cannot-create error.
 */
#include "automation/factory_registry.h"

#include "common/ascii_case.h"
#include "common/error.h"

namespace gm {
// Adding an identifier again, in any letter case, replaces its maker.
void FactoryRegistry::add(const std::string& progId, Maker maker) { makers_[asciiLowered(progId)] = std::move(maker); }

ObjectRef FactoryRegistry::createObject(const std::string& progId) {
  auto it = makers_.find(asciiLowered(progId));
  if (it == makers_.end()) throw Error(err::kCannotCreateObject);
  ObjectRef object = it->second();
  if (!object) throw Error(err::kCannotCreateObject);
  return object;
}

}  // namespace gm
