// Excel dying or hanging in the middle of a conversion, staged with the
// local server's test hooks (com_server/test_hooks.h): the server ends its
// own process at a given call, as a crash or a kill ends Excel, or turns
// calls away as busy. The conversion ends in the export's report, with the
// number and the system's text of what COM said, leaves nothing of its own
// running or on disk, and the window goes on working (Windows, registered).
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/fake_main_window.h"
#include "app/frm_main.h"
#include "automation/com/com_object.h"
#include "base/error.h"
#include "platform/file_system.h"
#include "platform/run_record.h"
#include "registered_server.h"

namespace gm::test {
namespace {

// What a client meets when its server has gone: the call under way when it
// went fails as the call failed (RPC_S_CALL_FAILED), every call made after
// it as the server is not there (RPC_E_DISCONNECTED, or
// RPC_S_SERVER_UNAVAILABLE).
const HRESULT kCallFailed = HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
const std::vector<HRESULT> kGoneDuringTheCall = {kCallFailed, RPC_E_DISCONNECTED,
                                                 HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)};
const std::vector<HRESULT> kGoneBeforeTheCall = {RPC_E_DISCONNECTED, HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)};

// The description a client gives a COM failure without a number of its
// own: the system's text follows where it has one (Wine has none for some).
std::string describedAs(HRESULT hr) {
  const std::string system = com::systemMessage(hr);
  return standardDescription(err::kAutomationError) + (system.empty() ? "" : "\r\n" + system);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The code of `codes` whose number and description end `report` (as
// ShowErrMsg and the save's report write them), or 0.
HRESULT reportedOf(const std::string& report, const std::vector<HRESULT>& codes) {
  for (HRESULT hr : codes) {
    const std::string number = "エラー (" + std::to_string(hr) + ")";
    if (endsWith(report, number + "\r\n" + describedAs(hr)) || endsWith(report, number + " " + describedAs(hr)))
      return hr;
  }
  return 0;
}

// Ends the running local server as a kill does (TerminateProcess), and waits
// until it is gone. Only this test starts servers in its prefix, one at a
// time, and none ran before it (RegisteredServer), so the one running is the
// one serving it.
void killTheServer() {
  ASSERT_EQ(processesNamed(kServerProgram), 1);
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD id = 0;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    if (::CompareStringOrdinal(entry.szExeFile, -1, kServerProgram.c_str(), -1, TRUE) == CSTR_EQUAL)
      id = entry.th32ProcessID;
  ::CloseHandle(snapshot);
  HANDLE server = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
  ASSERT_TRUE(server);
  EXPECT_TRUE(::TerminateProcess(server, 1));
  EXPECT_EQ(::WaitForSingleObject(server, 10000), WAIT_OBJECT_0);
  ::CloseHandle(server);
}

// Hands every call on to the object it wraps, and wraps what it reaches;
// the server is killed before the first call of the member named `killAt`.
struct KillPoint {
  std::string member;
  bool done = false;
};
class KillingObject : public Object {
 public:
  KillingObject(ObjectRef inner, std::shared_ptr<KillPoint> point)
      : inner_(std::move(inner)), point_(std::move(point)) {}
  Variant get(const std::string& name, const PositionalArgs& args) override {
    reached(name);
    return wrapped(inner_->get(name, args));
  }
  Variant call(const std::string& name, const NamedArgs& args) override {
    reached(name);
    return wrapped(inner_->call(name, args));
  }
  void set(const std::string& name, const Variant& value) override {
    reached(name);
    inner_->set(name, value);
  }

 private:
  void reached(const std::string& name) {
    if (point_->done || name != point_->member) return;
    point_->done = true;
    killTheServer();
  }
  Variant wrapped(Variant value) {
    if (value.kind() != VariantKind::Object || value.isNothing()) return value;
    return Variant(ObjectRef(std::make_shared<KillingObject>(value.object(), point_)));
  }
  ObjectRef inner_;
  std::shared_ptr<KillPoint> point_;
};

class KillingFactory : public ObjectFactory {
 public:
  explicit KillingFactory(ObjectFactory& inner) : inner_(inner) {}
  std::string killAt;  // empty: no kill
  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override {
    ObjectRef made = inner_.createObject(progId, hints);
    if (killAt.empty()) return made;
    return std::make_shared<KillingObject>(made, std::make_shared<KillPoint>(KillPoint{killAt}));
  }

 private:
  ObjectFactory& inner_;
};

// The main window's presenter over the test's folder, with Excel through
// COM: the conversion command as the desktop program runs it.
struct DesktopWithExcel {
  explicit DesktopWithExcel(const TempDir& dir) : fakes(dir.path()) { RunRecord::ofThisRun().keepIn(records.path()); }
  FakeMainWindowView view;
  FakeUi ui;
  DesktopFakes fakes;
  TempDir records;
  com::ComObjectFactory excel{com::ServerKind::Local};
  KillingFactory objects{excel};
  frmMain presenter{view, fakes.services(ui, nativeFileSystem(), objects)};
};

TEST_F(RegisteredServer, AServerThatDiesMidwayEndsInTheReportWithNothingLeft) {
  const char* const kShowTitle = "Excelファイル表示";
  const char* const kSaveTitle = "Excel ファイル保存エラー";
  struct Case {
    const char* label;
    const char* endsItselfAt;  // the server ends its process when this call arrives
    const char* killedBefore;  // or the test kills it before this call is made
    ConversionOutcome outcome;
    const char* title;
    const std::vector<HRESULT>& codes;
  } cases[] = {
      {"crash in OpenText", "OpenText", "", ConversionOutcome::ExportFailed, kShowTitle, kGoneDuringTheCall},
      {"crash in AutoFit", "AutoFit", "", ConversionOutcome::ExportFailed, kShowTitle, kGoneDuringTheCall},
      {"crash at the question's put", "DisplayAlerts", "", ConversionOutcome::SaveFailed, kSaveTitle,
       kGoneDuringTheCall},
      {"crash in SaveAs", "SaveAs", "", ConversionOutcome::SaveFailed, kSaveTitle, kGoneDuringTheCall},
      {"killed before AutoFilter", "", "AutoFilter", ConversionOutcome::ExportFailed, kShowTitle, kGoneBeforeTheCall},
      {"killed before SaveAs", "", "SaveAs", ConversionOutcome::SaveFailed, kSaveTitle, kGoneBeforeTheCall},
  };
  const std::string input = dir.write("list.csv", kJapaneseCsv);
  DesktopWithExcel desktop(dir);
  desktop.view.files[0] = input;
  desktop.view.files[1] = dir / "list.xls";
  for (const Case& c : cases) {
    dir.write("list.xls", "the old workbook");
    desktop.ui.boxes.clear();
    desktop.ui.pointers.clear();
    desktop.objects.killAt = c.killedBefore;
    {
      ServerHooks hooks;
      if (*c.endsItselfAt) {
        ASSERT_TRUE(hooks.endProcessAt(c.endsItselfAt));
      }
      desktop.presenter.cmdExcel_Click();
    }
    EXPECT_EQ(desktop.presenter.lastOutcome(), c.outcome) << c.label;
    // The question about the old workbook, then the report.
    ASSERT_EQ(desktop.ui.boxes.size(), 2u) << c.label;
    const MessageBoxRequest& report = desktop.ui.boxes[1];
    EXPECT_EQ(report.title, c.title) << c.label;
    EXPECT_NE(reportedOf(report.text, c.codes), 0) << c.label << ": " << report.text;
    EXPECT_EQ(desktop.ui.pointers, (std::vector<int>{11, 0})) << c.label;
    EXPECT_EQ(processesLeftAfter(kServerProgram, 10), 0) << c.label;
    // No working copy, no temporary of the save, the old workbook whole.
    EXPECT_EQ(TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", "list.xls"})) << c.label;
    EXPECT_EQ(TempDir::read(dir / "list.xls"), "the old workbook") << c.label;
    EXPECT_TRUE(TempDir::entriesOf(desktop.records.path()).empty()) << c.label << ": the run's record is left";
  }

  // The window goes on working: the next conversion, with a server that
  // stays, replaces the workbook.
  desktop.ui.boxes.clear();
  desktop.objects.killAt.clear();
  desktop.presenter.cmdExcel_Click();
  EXPECT_EQ(desktop.presenter.lastOutcome(), ConversionOutcome::Saved);
  EXPECT_EQ(desktop.ui.boxes.size(), 1u);  // the question only
  EXPECT_NE(TempDir::read(dir / "list.xls"), "the old workbook");
}

// A server that keeps turning calls away as busy is waited for, call by
// call, up to the limit (shortened here to a second and a half), and then
// reported; one that answers again within it converts as ever.
TEST_F(RegisteredServer, ABusyServerIsWaitedForUpToTheLimitThenReported) {
  constexpr uint32_t kLimit = 1500;
  const ExportCase shaped{"csv", "list.csv", kJapaneseCsv};
  const std::string input = dir.write(shaped.fileName, shaped.bytes);
  EmbeddedBackEnd embedded;
  ASSERT_EQ(runExport(embedded.registry, embedded.ui, shaped, input, dir / "embedded.xls"), kExportSaved);
  const std::string expected = TempDir::read(dir / "embedded.xls");
  struct Case {
    const char* label;
    const char* busyFrom;
    DWORD busyCalls;  // 0: for good
    int16_t result;
  } cases[] = {
      {"busy for a while at a shaping step", "AutoFit", 4, kExportSaved},
      {"busy for a while at the save", "SaveAs", 4, kExportSaved},
      {"busy for good", "AutoFit", 0, kExportFailed},
  };
  for (const Case& c : cases) {
    FakeUi ui;
    const std::string xls = dir / "com.xls";
    std::error_code ignored;
    std::filesystem::remove(utf8Path(xls), ignored);
    const auto start = std::chrono::steady_clock::now();
    {
      ServerHooks hooks;
      ASSERT_TRUE(hooks.busyFrom(c.busyFrom, c.busyCalls));
      com::ComObjectFactory excel(com::ServerKind::Local, com::BusyRetry{50, kLimit});
      EXPECT_EQ(runExport(excel, ui, shaped, input, xls), c.result) << c.label;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (c.result == kExportSaved) {
      EXPECT_TRUE(ui.boxes.empty()) << c.label << ": " << ui.boxes[0].text;
      EXPECT_TRUE(TempDir::read(xls) == expected) << c.label << ": the workbooks differ";
    } else {
      // The limit's clock moves in steps of up to 16 ms.
      EXPECT_GE(waited, std::chrono::milliseconds(kLimit - 20)) << c.label;
      ASSERT_EQ(ui.boxes.size(), 1u) << c.label;
      EXPECT_EQ(ui.boxes[0].title, "Excelファイル表示") << c.label;
      EXPECT_EQ(ui.boxes[0].text, "エラー (" + std::to_string(RPC_E_SERVERCALL_RETRYLATER) + ")\r\n" +
                                      describedAs(RPC_E_SERVERCALL_RETRYLATER))
          << c.label;
      EXPECT_FALSE(std::filesystem::exists(utf8Path(xls))) << c.label;
    }
    EXPECT_EQ(processesLeftAfter(kServerProgram, 10), 0) << c.label;
  }
}

}  // namespace
}  // namespace gm::test
