// An automation object: members are looked up by name at each call, as
// IDispatch late binding does. Unknown members and wrong arguments raise
// gm::Error with the numbers an automation client sees (438, 448, 449, 13,
// 1004 ...).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "automation/member_directory.h"
#include "automation/variant.h"

namespace gm {

using NamedArg = std::pair<std::string, Variant>;
using NamedArgs = std::vector<NamedArg>;
using PositionalArgs = std::vector<Variant>;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  // Reads a property, with positional arguments (Workbooks(1)).
  virtual Variant get(const std::string& name, const PositionalArgs& args = {}) = 0;
  // Calls a method with named arguments only.
  virtual Variant call(const std::string& name, const NamedArgs& args = {}) = 0;
  // Sets a property.
  virtual void set(const std::string& name, const Variant& value) = 0;
  // Its members, when it can list them; nullptr when it answers (or
  // refuses) each name only as it is called.
  virtual const MemberDirectory* memberDirectory() const { return nullptr; }
};

// Reads a property that must hold an object (error 13 otherwise).
ObjectRef getObject(Object& from, const std::string& name, const PositionalArgs& args = {});

// Creates objects for programmatic identifiers ("Excel.Application").
class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;
  // Error 429 when nothing answers to `progId`. `hints` tell the new object
  // about the work its client will give it, for a server that must settle
  // something before the first call (the embedded engine sizes its sheet
  // from the file format the client will save in, FileFormat as SaveAs
  // takes it); a server that needs no telling ignores them, as Excel
  // itself does, and so does one that does not know a hint's name.
  virtual ObjectRef createObject(const std::string& progId, const NamedArgs& hints) = 0;
  ObjectRef createObject(const std::string& progId) { return createObject(progId, {}); }
};

}  // namespace gm
