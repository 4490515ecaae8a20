// What the tests of the registered servers share (run_registered.sh runs
// them in a Wine prefix of their own where the built-in engine's servers
// are "Excel.Application"): the two kinds of server, a fixture that sees to
// it that no server process outlives a test, and the local server's test
// hooks (com_server/test_hooks.h) for as long as a test wants them.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "automation/com/com_object_factory.h"
#include "com_server/test_hooks.h"
#include "com_test_support.h"
#include "platform/win32/wide_text.h"
#include "support/temp_dir.h"

namespace gm::test {

inline const std::wstring kServerProgram = L"gridmorph-excel-server.exe";

struct Server {
  const char* label;
  com::ServerKind kind;
};
inline const Server kServers[] = {{"in process", com::ServerKind::InProcess}, {"local server", com::ServerKind::Local}};

class RegisteredServer : public ::testing::Test {
 protected:
  void SetUp() override {
    CLSID clsid;
    ASSERT_EQ(::CLSIDFromProgID(L"Excel.Application", &clsid), S_OK)
        << "run these tests through run_registered.sh, which registers the server";
    ASSERT_TRUE(rpcServiceRunning(60)) << "the RPC service does not start";
    ASSERT_EQ(processesLeftAfter(kServerProgram, 10), 0) << "a server of an earlier test is still running";
  }
  void TearDown() override { EXPECT_EQ(processesLeftAfter(kServerProgram, 10), 0) << "a server process was left"; }

  TempDir dir;
};

// The local servers started while it lives fail as it says; the prefix's
// registry holds nothing of it afterwards.
class ServerHooks {
 public:
  ServerHooks() = default;
  ServerHooks(const ServerHooks&) = delete;
  ServerHooks& operator=(const ServerHooks&) = delete;
  ~ServerHooks() { ::RegDeleteTreeW(HKEY_CURRENT_USER, com_server::kTestHooksKey); }

  bool endProcessAt(const std::string& member) { return setText(L"EndProcessAt", member); }
  // `calls` 0: busy for good.
  bool busyFrom(const std::string& member, DWORD calls) {
    return setText(L"BusyFrom", member) && ::RegSetKeyValueW(HKEY_CURRENT_USER, com_server::kTestHooksKey, L"BusyCalls",
                                                             REG_DWORD, &calls, sizeof calls) == ERROR_SUCCESS;
  }

 private:
  static bool setText(const wchar_t* name, const std::string& value) {
    const std::wstring text = win32::widen(value);
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, com_server::kTestHooksKey, name, REG_SZ, text.c_str(),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
};

}  // namespace gm::test
