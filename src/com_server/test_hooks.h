// What a test can make gridmorph-excel-server.exe do that Excel does when
// things go wrong, so that the client's handling of it is exercised across
// processes: die in the middle of a call, or turn calls away as busy. The
// server reads them at start from the registry key kTestHooksKey under
// HKEY_CURRENT_USER, which only a test writes, in the Wine prefix of its
// own (the server itself is never installed; the programs never read the
// key):
//
//   EndProcessAt  text    a member's name: when a call of it arrives, the
//                         process ends at once, as a crash or a kill ends
//                         Excel, before the call runs
//   BusyFrom      text    a member's name: from the call of it on, calls
//                         are answered RPC_E_SERVERCALL_RETRYLATER without
//                         running, as a busy Excel answers them
//   BusyCalls     number  how many calls BusyFrom turns away before it
//                         answers again; 0 or none: it stays busy
//
// Names are matched without regard to letter case. Windows only.
#pragma once

#include <oaidl.h>

#include <cstdint>
#include <string>

#include "automation/com/com_ptr.h"

namespace gm::com_server {

inline constexpr const wchar_t* kTestHooksKey = L"Software\\Gridmorph\\ExcelServerTestHooks";

struct TestHooks {
  std::string endProcessAt;
  std::string busyFrom;
  uint32_t busyCalls = 0;

  bool any() const { return !endProcessAt.empty() || !busyFrom.empty(); }
};

// The hooks the registry holds; none when the key is not there.
TestHooks readTestHooks();

// `application` with the hooks in its calls and in those of every object
// reached from it.
com::ComPtr<IDispatch> withTestHooks(com::ComPtr<IDispatch> application, const TestHooks& hooks);

}  // namespace gm::com_server
