// An automation object on the far side of IDispatch: each get, call and set
// looks its member (and the call's named arguments) up with GetIDsOfNames
// and makes one Invoke, with the arguments in reverse order as IDispatch
// takes them. Failures are gm::Error with the numbers and descriptions a
// Windows automation client reports (com_errors.h): an unknown member is 438
// and an unknown named argument 448, both before anything is invoked; what
// the server raises comes from its EXCEPINFO. A call that the server turns
// away as busy (RPC_E_SERVERCALL_RETRYLATER) is made again, on the terms of
// the thread's apartment (com_apartment.h), before it fails. Windows only;
// used on the thread (apartment) that made it.
#pragma once

#include <oaidl.h>

#include <string>
#include <vector>

#include "automation/com/com_ptr.h"
#include "automation/object.h"

namespace gm::com {

class ComObject : public Object {
 public:
  explicit ComObject(ComPtr<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {}

  // Property get (DISPATCH_PROPERTYGET | DISPATCH_METHOD, as late-bound
  // clients read Workbooks(1)), positional arguments.
  Variant get(const std::string& name, const PositionalArgs& args = {}) override;
  // Method call (DISPATCH_METHOD), named arguments.
  Variant call(const std::string& name, const NamedArgs& args = {}) override;
  // Property put: the value as the one argument named DISPID_PROPERTYPUT.
  void set(const std::string& name, const Variant& value) override;

  IDispatch* dispatch() const { return dispatch_.get(); }

 private:
  // The member's DISPID, then one per named argument.
  std::vector<DISPID> idsOf(const std::string& member, const NamedArgs& args);
  Variant invoke(DISPID member, WORD flags, DISPPARAMS& params, bool wantResult);

  ComPtr<IDispatch> dispatch_;
};

// The program's object for an IDispatch pointer.
ObjectRef wrapDispatch(ComPtr<IDispatch> dispatch);

// An IDispatch for an object: a ComObject's own pointer, or a new adapter
// (dispatch_adapter.h) over an object of the program's own.
ComPtr<IDispatch> dispatchFor(const ObjectRef& object);

// The system's text for a result code, without the line end; empty when it
// has none (platform/win32/system_errors.h: systemText).
std::string systemMessage(HRESULT hr);

}  // namespace gm::com
