// What the tests of the COM path share: the built-in engine in this process,
// as the COM servers run it (no recovery copies), the
// export's cases, and the server processes that are running (Windows).
#pragma once

#include <windows.h>

#include <tlhelp32.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "automation/factory_registry.h"
#include "base/error.h"
#include "com_server/engine_class.h"
#include "common/globals.h"
#include "engine/engine_harness.h"
#include "export/text_to_excel.h"
#include "support/fake_ui.h"

namespace gm::test {

// The embedded back end, configured as the COM servers configure it; what
// it hands to the desktop at release is recorded, and opens nothing (as the
// servers' opener, without a word).
struct EmbeddedBackEnd {
  FakeUi ui;
  RecordingOpener desktop;
  FactoryRegistry registry;
  EmbeddedBackEnd() {
    desktop.answer = OpenOutcome::skipped();
    com_server::registerServerEngine(registry, ui, desktop);
  }
};

// One call of TextToExcel: an input file and the options the window gives.
struct ExportCase {
  const char* label;
  std::string fileName;
  std::string bytes;
  int16_t dataType = 1;  // 1 delimited, 2 fixed width
  DelimFlags delimiters = {true, false};
  std::vector<int16_t> fieldLengths = {};
  int16_t startRow = 0, startCol = 0;
  int16_t shaping = 1;  // fit, filter and freeze, or none of them
};

inline int16_t runExport(ObjectFactory& objects, UiServices& ui, const ExportCase& c, const std::string& input,
                         const std::string& xlsPath) {
  gFieldLen = c.fieldLengths;
  gFieldCount = static_cast<int16_t>(c.fieldLengths.size());
  return TextToExcel({ui, objects}, input, xlsPath, c.shaping, c.shaping, c.shaping, c.startRow, c.startCol,
                     c.delimiters, c.dataType);
}

// How many processes of the program `exeName` run now.
inline int processesNamed(const std::wstring& exeName) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    if (::CompareStringOrdinal(entry.szExeFile, -1, exeName.c_str(), -1, TRUE) == CSTR_EQUAL) ++count;
  ::CloseHandle(snapshot);
  return count;
}

// Waits up to `seconds` for no process of `exeName` to be left; the number
// still running then.
inline int processesLeftAfter(const std::wstring& exeName, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int left = processesNamed(exeName);
  while (left != 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    left = processesNamed(exeName);
  }
  return left;
}

// COM across processes needs the RPC service, which the first client that
// needs it starts. While a Wine prefix starts its services the service
// database is locked, and a client that has to start RpcSs then cannot: its
// CoCreateInstance of a local server fails. Starts RpcSs, waiting up to
// `seconds` for the database to be free and the service to run; true when
// it runs.
inline bool rpcServiceRunning(int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  SC_HANDLE manager = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  SC_HANDLE service = manager ? ::OpenServiceW(manager, L"RpcSs", SERVICE_START | SERVICE_QUERY_STATUS) : nullptr;
  bool started = false, running = false;
  while (service && !running && std::chrono::steady_clock::now() < until) {
    started = started || ::StartServiceW(service, 0, nullptr) || ::GetLastError() == ERROR_SERVICE_ALREADY_RUNNING;
    SERVICE_STATUS status{};
    running = started && ::QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_RUNNING;
    if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (service) ::CloseServiceHandle(service);
  if (manager) ::CloseServiceHandle(manager);
  return running;
}

// Shift_JIS (CP932) text, as most inputs come.
inline const std::string kJapaneseCsv =
    "\x83\x52\x81\x5B\x83\x68,\x96\xBC\x91\x4F,\x94\xF5\x8D\x6C\r\n"  // コード,名前,備考
    "00123,\"\x8E\x52\x93\x63, \x91\xBE\x98\x59\",2024/01/02\r\n"     // 00123,"山田, 太郎",2024/01/02
    "0001e5,=SUM(A1),'\x82\x50\x82\x4F\r\n";                          // 0001e5,=SUM(A1),'１０

}  // namespace gm::test
