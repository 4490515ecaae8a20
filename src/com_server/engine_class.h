// The built-in engine as a COM class, so that the export's COM path runs
// where there is no Excel: each instance is a new application object of
// the embedded engine (engine/embedded_excel.h) behind a DispatchAdapter.
// Test setups register it under kProgId and, inside a test Wine prefix only,
// under "Excel.Application" too; the local server (gridmorph-excel-server.exe,
// started by COM with /Embedding) and the in-process server
// (gridmorph-excel-inproc.dll) both serve it. Windows only.
//
// The engine runs without a user: its warnings go to standard error with
// the default answer, nothing is handed to a desktop program and no
// recovery copy is written when the application is released.
#pragma once

#include <oaidl.h>
#include <unknwn.h>

#include <functional>

#include "automation/com/com_ptr.h"
#include "automation/factory_registry.h"
#include "common/ui_services.h"
#include "platform/desktop_opener.h"

namespace gm::com_server {

inline constexpr const char* kProgId = "Gridmorph.EmbeddedExcel";
// {870D7AFA-05D8-403B-B0D1-D2AE74997BC7}
inline constexpr CLSID kEngineClsid = {0x870d7afa, 0x05d8, 0x403b, {0xb0, 0xd1, 0xd2, 0xae, 0x74, 0x99, 0x7b, 0xc7}};

// What each instance is handed out as: the application itself, or, for a
// test, the application wrapped (test_hooks.h).
using ApplicationWrapper = std::function<com::ComPtr<IDispatch>(com::ComPtr<IDispatch>)>;
com::ComPtr<IClassFactory> newEngineClassFactory(ApplicationWrapper wrap = {});

// IClassFactory::LockServer's count, for DllCanUnloadNow.
long engineServerLocks();

// Registers the built-in engine in `registry` configured as the servers run
// it (no recovery copies), with `ui` and `opener` for its messages and its
// hand-over at release; so that a test or benchmark compares the COM path
// with the same engine without COM.
void registerServerEngine(FactoryRegistry& registry, UiServices& ui, DesktopOpener& opener);
// The servers' opener: it opens nothing, so that no desktop program starts.
DesktopOpener& noHandOver();

}  // namespace gm::com_server
