/*
 * Turns a programmatic identifier into a COM object wrapped as the program's own, with a failed
 * lookup or activation thrown as a creationError.
 */
#include "automation/com/com_object_factory.h"

#include <objbase.h>

#include "automation/com/com_errors.h"
#include "automation/com/com_object.h"
#include "platform/win32/wide_text.h"

namespace gm::com {

ObjectRef ComObjectFactory::createObject(const std::string& progId, const NamedArgs&) {
  // Entered once, on the first call, since COM must be initialised on this thread before
  // CoCreateInstance.
  if (!apartment_) apartment_.emplace(retry_);
  CLSID clsid;
  HRESULT hr = ::CLSIDFromProgID(win32::widen(progId).c_str(), &clsid);
  if (FAILED(hr)) throw creationError(hr);
  ComPtr<IDispatch> dispatch;
  DWORD context = server_ == ServerKind::Local ? CLSCTX_LOCAL_SERVER : CLSCTX_INPROC_SERVER;
  hr = ::CoCreateInstance(clsid, nullptr, context, IID_IDispatch, dispatch.putVoid());
  if (FAILED(hr)) throw creationError(hr);
  return wrapDispatch(std::move(dispatch));
}

}  // namespace gm::com
