// An ObjectFactory that answers the programmatic identifiers registered with
// it; the program registers its back ends at start-up.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "automation/object.h"

namespace gm {

class FactoryRegistry : public ObjectFactory {
 public:
  // Makes a new object; it is handed the hints of createObject.
  using Maker = std::function<ObjectRef(const NamedArgs& hints)>;
  // Identifiers match without regard to letter case, as on Windows.
  void add(const std::string& progId, Maker maker);
  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override;

 private:
  std::map<std::string, Maker> makers_;
};

}  // namespace gm
