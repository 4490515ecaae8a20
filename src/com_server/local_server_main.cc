// gridmorph-excel-server.exe: the built-in engine as a COM local server
// (engine_class.h), for tests. COM starts it with -Embedding when a client
// creates the class; it serves that one client (REGCLS_SINGLEUSE, as Excel
// starts a process per CreateObject) and ends when the client has released
// the last object, or after a minute when no client came. A test's prefix
// can make it fail as Excel may (test_hooks.h).
#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cwchar>
#include <iostream>

#include "automation/com/dispatch_adapter.h"
#include "com_server/engine_class.h"
#include "com_server/test_hooks.h"

namespace {

constexpr UINT kNoClientMilliseconds = 60000;

bool startedByCom() {
  const wchar_t* line = ::GetCommandLineW();
  for (const wchar_t* switchName : {L"-Embedding", L"/Embedding"}) {
    const size_t length = std::wcslen(switchName);
    for (const wchar_t* p = line; *p; ++p)
      if (::CompareStringOrdinal(p, static_cast<int>(std::min(length, std::wcslen(p))), switchName,
                                 static_cast<int>(length), TRUE) == CSTR_EQUAL)
        return true;
  }
  return false;
}

}  // namespace

int main() {
  if (!startedByCom()) {
    std::cerr << "gridmorph-excel-server: the built-in engine as a COM local server; COM starts it "
                 "(-Embedding) for a client of the registered class\n";
    return 2;
  }
  if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  const DWORD thread = ::GetCurrentThreadId();
  gm::com::whenNoDispatchAdapterIsLeft([thread] { ::PostThreadMessageW(thread, WM_QUIT, 0, 0); });

  DWORD cookie = 0;
  HRESULT hr;
  {
    const gm::com_server::TestHooks hooks = gm::com_server::readTestHooks();
    gm::com_server::ApplicationWrapper wrap;
    if (hooks.any()) {
      wrap = [hooks](gm::com::ComPtr<IDispatch> application) {
        return gm::com_server::withTestHooks(std::move(application), hooks);
      };
    }
    gm::com::ComPtr<IClassFactory> factory = gm::com_server::newEngineClassFactory(std::move(wrap));
    hr = ::CoRegisterClassObject(gm::com_server::kEngineClsid, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE,
                                 &cookie);
  }
  if (SUCCEEDED(hr)) {
    ::SetTimer(nullptr, 0, kNoClientMilliseconds, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (message.message == WM_TIMER && !message.hwnd && gm::com::liveDispatchAdapters() == 0) break;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    ::CoRevokeClassObject(cookie);
  }
  gm::com::whenNoDispatchAdapterIsLeft({});
  ::CoUninitialize();
  return SUCCEEDED(hr) ? 0 : 1;
}
