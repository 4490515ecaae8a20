// gridmorph-excel-inproc.dll: the built-in engine as an in-process COM
// server (engine_class.h), for tests; registered with
// ThreadingModel=Apartment.
#include <windows.h>

#include <objbase.h>

#include "automation/com/dispatch_adapter.h"
#include "com_server/engine_class.h"

extern "C" HRESULT __stdcall DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (clsid != gm::com_server::kEngineClsid) return CLASS_E_CLASSNOTAVAILABLE;
  gm::com::ComPtr<IClassFactory> factory = gm::com_server::newEngineClassFactory();
  return factory->QueryInterface(iid, out);
}

extern "C" HRESULT __stdcall DllCanUnloadNow() {
  return gm::com::liveDispatchAdapters() == 0 && gm::com_server::engineServerLocks() == 0 ? S_OK : S_FALSE;
}
