// IDispatch over an object of the program's own, so that a COM server can
// offer it (the built-in engine as "Excel.Application" for tests). Windows
// only.
//
// GetIDsOfNames: for an object with a MemberDirectory, member i is DISPID
// i + 1 and its parameters are numbered by position; an unknown member or
// named argument is DISP_E_UNKNOWNNAME before anything runs, as Excel does.
// An object without one gets a number for every name on first sight, and
// only the call tells whether the member exists.
//
// Invoke: DISPATCH_PROPERTYPUT (one argument, named DISPID_PROPERTYPUT) is
// Object::set; DISPATCH_METHOD alone, or any call with named arguments, is
// Object::call (positional arguments named after the member's parameters);
// anything else is Object::get with positional arguments. A failure goes
// back as com_errors.h's serverFailure says: a DISP_E code, or
// DISP_E_EXCEPTION with the number and description in the EXCEPINFO.
#pragma once

#include <oaidl.h>

#include <functional>

#include "automation/com/com_ptr.h"
#include "automation/object.h"

namespace gm::com {

ComPtr<IDispatch> newDispatchAdapter(ObjectRef object);

// How many adapters are alive in this process (a DLL server may unload when
// none is), and what runs when the last one goes (a local server ends
// then). The observer runs on the thread of that last Release.
long liveDispatchAdapters();
void whenNoDispatchAdapterIsLeft(std::function<void()> observer);

}  // namespace gm::com
