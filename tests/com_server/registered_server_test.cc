// The unchanged TextToExcel driving the built-in engine through COM, in
// process (gridmorph-excel-inproc.dll) and across processes
// (gridmorph-excel-server.exe), registered as "Excel.Application" in this
// test's own Wine prefix by run_registered.sh, which runs these tests
// (Windows).
#include <gtest/gtest.h>

#include "automation/com/com_object.h"
#include "automation/com/com_object_factory.h"
#include "automation/fallback_factory.h"
#include "com_test_support.h"
#include "registered_server.h"
#include "support/platform/process.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

// For each case the built-in engine, called directly, writes the reference workbook. The same
// export then runs through each kind of server and must produce the same bytes, so a value or
// argument altered on its way through COM shows up as a difference.
TEST_F(RegisteredServer, TheExportWritesTheSameWorkbookThroughCom) {
  const ExportCase cases[] = {
      {"comma-separated, shaped", "list.csv", kJapaneseCsv},
      {"tab-separated with blank rows and columns, not shaped",
       "list.tsv",
       "a\tb\r\n\x93\xFA\x96\x7B\t0012\r\n",
       1,
       {false, true},
       {},
       3,
       2,
       0},
      {"fixed width: the FieldInfo positions",
       "list.txt",
       "0012345678\r\n\x82\xA0\x82\xA2xyz12345\r\n",
       2,
       {false, false},
       {3, 4, 3}},
  };
  for (const ExportCase& c : cases) {
    const std::string input = dir.write(c.fileName, c.bytes);
    EmbeddedBackEnd embedded;
    ASSERT_EQ(runExport(embedded.registry, embedded.ui, c, input, dir / "embedded.xls"), kExportSaved) << c.label;
    const std::string expected = TempDir::read(dir / "embedded.xls");
    for (const Server& server : kServers) {
      FakeUi ui;
      // The names become com-dll.xls and com-local.xls, so within one case neither server can be
      // compared against what the other wrote. The next case replaces both files.
      const std::string xls =
          dir / (std::string("com-") + (server.kind == com::ServerKind::Local ? "local" : "dll") + ".xls");
      {
        com::ComObjectFactory excel(server.kind);
        EXPECT_EQ(runExport(excel, ui, c, input, xls), kExportSaved) << c.label << ", " << server.label;
      }
      // The streamed text is evaluated only when the expectation fails, which means there is a
      // box, so boxes[0] is not read from an empty list.
      EXPECT_TRUE(ui.boxes.empty()) << c.label << ", " << server.label << ": " << ui.boxes[0].text;
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary workbooks.
      EXPECT_TRUE(TempDir::read(xls) == expected) << c.label << ", " << server.label << ": the workbooks differ";
    }
  }
}

// Where "Excel.Application" can be created, the desktop program's choice
// takes it and leaves the built-in engine alone.
TEST_F(RegisteredServer, WithExcelThereTheFallbackIsNotUsed) {
  const std::string input = dir.write("list.csv", kJapaneseCsv);
  EmbeddedBackEnd embedded;
  {
    com::ComObjectFactory excel(com::ServerKind::Local);
    // The order of the arguments matters: the COM factory is the preferred one, the built-in
    // registry the one to fall back on.
    FallbackFactory objects(excel, embedded.registry);
    EXPECT_EQ(runExport(objects, embedded.ui, {"csv", "", ""}, input, dir / "out.xls"), kExportSaved);
    EXPECT_EQ(objects.lastAnswer(), FallbackFactory::Answer::Preferred);
  }
  // The export itself reports to embedded.ui, so an empty list also means that it had nothing to
  // say.
  EXPECT_TRUE(embedded.ui.boxes.empty());
  EXPECT_TRUE(embedded.desktop.opened.empty());
}

// Excel's way: the name is refused before any call is made, and the client
// reports 438 or 448.
TEST_F(RegisteredServer, UnknownNamesFailAtGetIDsOfNamesAcrossProcesses) {
  com::ComObjectFactory excel(com::ServerKind::Local);
  ObjectRef app = excel.createObject("Gridmorph.EmbeddedExcel");
  // Creating the object has started exactly one server process, so the calls below do cross a
  // process boundary.
  EXPECT_EQ(processesNamed(kServerProgram), 1);
  // The pointer is not released here, so it may be used only while app holds the object.
  IDispatch* remote = static_cast<com::ComObject&>(*app).dispatch();
  // LPOLESTR points to writable characters, so the name needs a buffer of its own; a string
  // literal would not convert.
  std::wstring quit = L"Quit";
  LPOLESTR names[] = {quit.data()};
  // Starts at 0 so that DISPID_UNKNOWN, which is -1, can only come from the call.
  DISPID id = 0;
  EXPECT_EQ(remote->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  // An unknown member gives 438. An unknown argument name on a member that does exist, here Origin
  // on OpenText, gives 448.
  struct Case {
    const char* label;
    std::function<void()> call;
    int32_t number;
  } cases[] = {
      {"member", [&] { app->get("Quit"); }, 438},
      {"named argument",
       [&] {
         getObject(*app, "Workbooks")->call("OpenText", {{"Origin", Variant(int16_t{2})}});
       },
       448},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.label << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number) << c.label;
      // The text must be the standard one for the number, not the system's message for the COM
      // failure.
      EXPECT_EQ(e.description(), standardDescription(c.number)) << c.label;
    }
  }
}

// Insert refuses to push the 256th column off the sheet: the report names
// 1004 with the engine's text, as it does without COM, and the server ends.
TEST_F(RegisteredServer, ARefusalInTheMiddleIsReportedAndTheServerEnds) {
  std::string wide;
  // Joins 0 to 255 with commas, none before the first, which fills the sheet's 256 columns
  // exactly; one blank column in front is then one too many.
  for (int i = 0; i < 256; ++i) wide += (i ? "," : "") + std::to_string(i);
  const ExportCase c{"256 columns and a blank one", "wide.csv", wide + "\r\n", 1, {true, false}, {}, 0, 1};
  const std::string input = dir.write(c.fileName, c.bytes);
  EmbeddedBackEnd embedded;
  // The run without COM comes first because its title and text are what both servers are held to
  // below.
  ASSERT_EQ(runExport(embedded.registry, embedded.ui, c, input, dir / "embedded.xls"), kExportFailed);
  ASSERT_EQ(embedded.ui.boxes.size(), 1u);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(embedded.ui.boxes[0].text.rfind("エラー (1004)\r\n", 0), 0u) << embedded.ui.boxes[0].text;
  for (const Server& server : kServers) {
    FakeUi ui;
    {
      com::ComObjectFactory excel(server.kind);
      EXPECT_EQ(runExport(excel, ui, c, input, dir / "com.xls"), kExportFailed) << server.label;
    }
    ASSERT_EQ(ui.boxes.size(), 1u) << server.label;
    EXPECT_EQ(ui.boxes[0].title, embedded.ui.boxes[0].title) << server.label;
    EXPECT_EQ(ui.boxes[0].text, embedded.ui.boxes[0].text) << server.label;
    // This has weight for the local server only: the in-process one is a DLL and has no process of
    // its own to leave behind.
    EXPECT_EQ(processesLeftAfter(kServerProgram, 10), 0) << server.label;
  }
}

// gridmorph-convert --excel drives "Excel.Application" across processes.
TEST_F(RegisteredServer, TheConverterWithExcel) {
  const std::string input = dir.write("list.csv", kJapaneseCsv);
  std::string wide;
  for (int i = 0; i < 256; ++i) wide += (i ? "," : "") + std::to_string(i);
  const std::string wideInput = dir.write("wide.csv", wide + "\r\n");

  // The two runs differ only in --excel and the output name, so the workbooks must match byte for
  // byte.
  ProcessResult saved = runProcess({GM_CONVERT_PROGRAM, "--excel", input, dir / "excel.xls"}, 60);
  EXPECT_EQ(saved.exitCode, 0) << saved.errors;
  ProcessResult builtIn = runProcess({GM_CONVERT_PROGRAM, input, dir / "built-in.xls"}, 60);
  EXPECT_EQ(builtIn.exitCode, 0) << builtIn.errors;
  EXPECT_TRUE(TempDir::read(dir / "excel.xls") == TempDir::read(dir / "built-in.xls")) << "the workbooks differ";

  // The refusal reads as it does with the built-in engine.
  ProcessResult refused = runProcess({GM_CONVERT_PROGRAM, "--excel", "--start-col", "1", wideInput}, 60);
  ProcessResult refusedBuiltIn = runProcess({GM_CONVERT_PROGRAM, "--start-col", "1", wideInput}, 60);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refusedBuiltIn.exitCode, 1);
  // The number is searched for, not expected at the start, because other text comes before the
  // colon.
  EXPECT_NE(refused.errors.find(": エラー (1004)\r\n"), std::string::npos) << refused.errors;
  EXPECT_EQ(refused.errors, refusedBuiltIn.errors);
}

}  // namespace
}  // namespace gm::test
