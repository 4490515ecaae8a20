// The built-in engine behind the COM adapter in this process, and the COM
// path where "Excel.Application" is not registered (a bare Wine prefix, a PC
// without Excel). No registration needed (Windows).
#include <gtest/gtest.h>

#include <functional>

#include "automation/com/com_object.h"
#include "automation/com/com_object_factory.h"
#include "automation/com/dispatch_adapter.h"
#include "automation/fallback_factory.h"
#include "automation/installed_excel.h"
#include "com_test_support.h"
#include "support/platform/process.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

bool excelIsRegistered() {
  CLSID clsid;
  return SUCCEEDED(::CLSIDFromProgID(L"Excel.Application", &clsid));
}

// Names are looked up as Excel looks them up: an unknown member or named
// argument fails at GetIDsOfNames, before anything runs.
TEST(EngineOverCom, UnknownNamesFailAtGetIDsOfNames) {
  EmbeddedBackEnd embedded;
  com::ComPtr<IDispatch> app = com::newDispatchAdapter(embedded.registry.createObject("Excel.Application"));
  struct Case {
    std::vector<std::wstring> names;
    HRESULT result;
    std::vector<bool> known;
  } cases[] = {
      {{L"Workbooks"}, S_OK, {true}},
      {{L"VISIBLE"}, S_OK, {true}},  // letter case is ignored
      {{L"Quit"}, DISP_E_UNKNOWNNAME, {false}},
      {{L"Workbooks", L"Index"}, S_OK, {true, true}},
      {{L"Workbooks", L"FileName"}, DISP_E_UNKNOWNNAME, {true, false}},
      {{L"Nope", L"Index"}, DISP_E_UNKNOWNNAME, {false, false}},
  };
  for (Case& c : cases) {
    std::vector<LPOLESTR> names;
    for (std::wstring& n : c.names) names.push_back(n.data());
    std::vector<DISPID> ids(names.size(), 12345);
    EXPECT_EQ(
        app->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), LOCALE_USER_DEFAULT, ids.data()),
        c.result);
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i] != DISPID_UNKNOWN, c.known[i]);
  }
}

// Every refusal of the engine reaches a COM client with the number and text
// it has without COM.
TEST(EngineOverCom, RefusalsArriveAsTheEngineRaisesThem) {
  TempDir dir;
  const std::string input = dir.write("in.csv", "a,b\r\n");
  struct Case {
    const char* label;
    std::function<void(Object& app)> call;
    int32_t number;
  } cases[] = {
      {"unknown member", [](Object& app) { app.get("Quit"); }, 438},
      {"unknown named argument",
       [](Object& app) {
         getObject(app, "Workbooks")->call("OpenText", {{"Origin", Variant(int16_t{932})}});
       },
       448},
      {"required argument left out", [](Object& app) { getObject(app, "Workbooks")->call("OpenText", {}); }, 449},
      {"too many arguments",
       [](Object& app) {
         app.get("Workbooks", {Variant(int16_t{1}), Variant(int16_t{2})});
       },
       450},
      {"a value of the wrong kind", [](Object& app) { app.set("Visible", Variant("yes")); }, 13},
      {"a workbook that is not open", [](Object& app) { getObject(app, "Workbooks", {Variant(int16_t{1})}); }, 9},
      {"an address Excel does not know",
       [&](Object& app) {
         getObject(app, "Workbooks")->call("OpenText", {{"FileName", Variant(input)}});
         getObject(app, "Range", {Variant("A0")});
       },
       1004},
  };
  for (const Case& c : cases) {
    EmbeddedBackEnd embedded;
    auto failureOf = [&](ObjectRef app) {
      try {
        c.call(*app);
      } catch (const Error& e) {
        return e;
      }
      return Error(0, "no error");
    };
    Error direct = failureOf(embedded.registry.createObject("Excel.Application"));
    Error overCom =
        failureOf(com::wrapDispatch(com::newDispatchAdapter(embedded.registry.createObject("Excel.Application"))));
    EXPECT_EQ(direct.number(), c.number) << c.label;
    EXPECT_EQ(overCom.number(), direct.number()) << c.label;
    EXPECT_EQ(overCom.description(), direct.description()) << c.label;
  }
  EXPECT_EQ(com::liveDispatchAdapters(), 0);
}

// The desktop program's choice on a PC without Excel.
TEST(ExcelAbsent, TheBuiltInEngineConvertsInstead) {
  if (excelIsRegistered()) GTEST_SKIP() << "Excel.Application is registered here";
  TempDir dir;
  const std::string input = dir.write("in.csv", kJapaneseCsv);
  EmbeddedBackEnd embedded;
  std::unique_ptr<ObjectFactory> excel = installedExcel();
  FallbackFactory objects(*excel, embedded.registry);
  EXPECT_EQ(runExport(objects, embedded.ui, {"csv", "", ""}, input, dir / "out.xls"), kExportSaved);
  EXPECT_EQ(objects.lastAnswer(), FallbackFactory::Answer::Fallback);
  EXPECT_TRUE(embedded.ui.boxes.empty());
  EXPECT_GT(TempDir::read(dir / "out.xls").size(), 1000u);
  // The saved workbook goes to the desktop's program for .xls, as Excel
  // would have stayed open with it.
  ASSERT_EQ(embedded.desktop.opened.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(utf8Path(embedded.desktop.opened[0]), utf8Path(dir / "out.xls")))
      << embedded.desktop.opened[0];
  try {
    excel->createObject("Excel.Application");
    ADD_FAILURE() << "Excel was created";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 429);
  }
}

TEST(ExcelAbsent, TheConverterAskedForExcelReports429) {
  if (excelIsRegistered()) GTEST_SKIP() << "Excel.Application is registered here";
  TempDir dir;
  const std::string input = dir.write("in.csv", "a\r\n");
  ProcessResult r = runProcess({GM_CONVERT_PROGRAM, "--excel", input}, 60);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors, "gridmorph-convert: " + input +
                          ": エラー (429)\r\n  ActiveX コンポーネントはオブジェクトを作成できません。\r\n"
                          "gridmorph-convert: " +
                          input +
                          ": --excel には Windows と Microsoft Excel が必要です"
                          "（--excel を付けなければ組み込みのエンジンで変換します）。\r\n");
  EXPECT_FALSE(std::filesystem::exists(utf8Path(dir / "in.xls")));
}

}  // namespace
}  // namespace gm::test
