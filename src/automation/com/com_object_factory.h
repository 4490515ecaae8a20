// Objects by programmatic identifier through COM: CLSIDFromProgID, then
// CoCreateInstance of the class's local server ("Excel.Application" is
// excel.exe), asking for IDispatch. Tests may ask for the in-process server
// instead. Windows only.
//
// The thread that creates the first object enters an apartment
// (com_apartment.h) for the life of the factory; every object must be used
// and released on that thread, before the factory goes.
#pragma once

#include <optional>

#include "automation/com/com_apartment.h"
#include "automation/object.h"

namespace gm::com {

enum class ServerKind { Local, InProcess };

class ComObjectFactory : public ObjectFactory {
 public:
  // `retry`: how long the objects' calls wait for a busy server (the
  // program's limit unless a test shortens it).
  explicit ComObjectFactory(ServerKind server = ServerKind::Local, BusyRetry retry = kBusyRetry)
      : server_(server), retry_(retry) {}
  // Error 429 when the identifier is not registered or its server cannot be
  // started (com_errors.h: creationError). COM has no way to pass `hints`
  // to a new object; Excel needs none.
  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override;

 private:
  ServerKind server_;
  BusyRetry retry_;
  std::optional<ComApartment> apartment_;
};

}  // namespace gm::com
