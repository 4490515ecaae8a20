/*
 * Tries the preferred factory, then the fallback, and records which one answered.
 */
#include "automation/fallback_factory.h"

#include "base/error.h"

namespace gm {

ObjectRef FallbackFactory::createObject(const std::string& progId, const NamedArgs& hints) {
  // Reset first, so that an exception from either factory leaves None instead of the previous
  // call's answer.
  lastAnswer_ = Answer::None;
  try {
    ObjectRef object = preferred_.createObject(progId, hints);
    lastAnswer_ = Answer::Preferred;
    return object;
  } catch (const Error& e) {
    if (e.number() != err::kCannotCreateObject) throw;
  }
  ObjectRef object = fallback_.createObject(progId, hints);
  lastAnswer_ = Answer::Fallback;
  return object;
}

}  // namespace gm
