// Replacing a workbook through COM. Excel asks "... already exists. Do you
// want to replace it?" when SaveAs meets a file while DisplayAlerts is True,
// and the setting outlives its client; the engine behind COM has no one to
// ask and refuses there. So these fail when the export leaves the question
// on at the save, or off afterwards, on any path (Windows, registered).
#include <gtest/gtest.h>

#include "registered_server.h"

namespace gm::test {
namespace {

// Hands out what `inner` makes and keeps the last one, so that the test can
// still ask the application after the export has let it go.
class KeepingFactory : public ObjectFactory {
 public:
  explicit KeepingFactory(ObjectFactory& inner) : inner_(inner) {}
  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override {
    return kept = inner_.createObject(progId, hints);
  }
  ObjectRef kept;

 private:
  ObjectFactory& inner_;
};

TEST_F(RegisteredServer, TheExportReplacesAWorkbookWithoutTheQuestionAndLeavesItOnAfterwards) {
  const ExportCase c{"csv", "list.csv", kJapaneseCsv};
  const std::string input = dir.write(c.fileName, c.bytes);
  EmbeddedBackEnd embedded;
  ASSERT_EQ(runExport(embedded.registry, embedded.ui, c, input, dir / "embedded.xls"), kExportSaved);
  const std::string expected = TempDir::read(dir / "embedded.xls");
  struct Target {
    const char* label;
    std::string path;
    int16_t result;
  } targets[] = {
      {"an old workbook replaced", dir / "out.xls", kExportSaved},
      {"a save that fails", dir / "missing/out.xls", kExportSaveFailed},
  };
  for (const Server& server : kServers) {
    for (const Target& t : targets) {
      const std::string label = std::string(server.label) + ", " + t.label;
      dir.write("out.xls", "the old workbook");
      FakeUi ui;
      com::ComObjectFactory excel(server.kind);
      KeepingFactory objects(excel);
      EXPECT_EQ(runExport(objects, ui, c, input, t.path), t.result) << label;
      if (t.result == kExportSaved) {
        EXPECT_TRUE(ui.boxes.empty()) << label << ": " << ui.boxes[0].text;
        EXPECT_TRUE(TempDir::read(t.path) == expected) << label << ": not the new workbook";
      } else {
        ASSERT_EQ(ui.boxes.size(), 1u) << label;
        EXPECT_EQ(ui.boxes[0].title, "Excel ファイル保存エラー") << label;
        EXPECT_EQ(TempDir::read(dir / "out.xls"), "the old workbook") << label;
      }
      ASSERT_TRUE(objects.kept) << label;
      EXPECT_TRUE(objects.kept->get("DisplayAlerts").boolean()) << label << ": the question is left off";
    }
  }
}

// What the export is kept from: the question left on, the replacing save is
// refused with 1004 and the old workbook stays.
TEST_F(RegisteredServer, WithTheQuestionOnTheServerRefusesToReplace) {
  const std::string input = dir.write("list.csv", kJapaneseCsv);
  dir.write("out.xls", "the old workbook");
  for (const Server& server : kServers) {
    com::ComObjectFactory excel(server.kind);
    ObjectRef app = excel.createObject("Excel.Application");
    getObject(*app, "Workbooks")->call("OpenText", {{"FileName", Variant(input)}, {"Comma", Variant(true)}});
    EXPECT_TRUE(app->get("DisplayAlerts").boolean()) << server.label;
    try {
      getObject(*app, "Workbooks", {Variant(int16_t{1})})
          ->call("SaveAs", {{"FileName", Variant(dir / "out.xls")}, {"FileFormat", Variant(int16_t{-4143})}});
      ADD_FAILURE() << server.label << ": replaced without asking";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 1004) << server.label;
      EXPECT_NE(e.description().find("DisplayAlerts"), std::string::npos) << server.label << ": " << e.description();
    }
    EXPECT_EQ(TempDir::read(dir / "out.xls"), "the old workbook") << server.label;
  }
}

}  // namespace
}  // namespace gm::test
