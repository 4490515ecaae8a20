// An embedded Excel with every service faked: message boxes recorded, a
// recording desktop opener, a small CSV import (or any generator a test
// sets), and a writer that keeps a copy of the workbook and writes a small
// stand-in file, so that tests see what SaveAs handed over and where.
#pragma once

#include <cerrno>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "automation/object.h"
#include "base/error.h"
#include "engine/embedded_excel.h"
#include "platform/file_system.h"
#include "support/fake_ui.h"
#include "support/faulty_file_system.h"
#include "support/recording_opener.h"
#include "support/temp_dir.h"

namespace gm::test {

// The real file system, with the folder-permission answer injectable (CI
// runs as root, for whom permission bits stop nothing).
using test::FaultyFileSystem;

// Splits lines at "\n" and fields at "," (no quotes): enough to place
// known texts on the sheet.
inline engine::TextImportReport importSimpleCsv(const std::string& path, engine::CellSink& sink) {
  std::istringstream in(TempDir::read(path));
  std::string line;
  int32_t row = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string field;
    for (int32_t col = 0; std::getline(fields, field, ','); ++col)
      if (!field.empty()) sink.onCell(row, col, field);
    ++row;
  }
  engine::TextImportReport report;
  report.rowsImported = row;
  return report;
}

struct EngineHarness {
  TempDir dir;
  FakeUi ui;
  FaultyFileSystem files;
  RecordingOpener opener;

  // What the import does; the default reads the file as simple CSV.
  std::function<engine::TextImportReport(const std::string&, const engine::TextImportOptions&, engine::CellSink&)>
      importer = [](const std::string& path, const engine::TextImportOptions&, engine::CellSink& sink) {
        return importSimpleCsv(path, sink);
      };
  std::vector<engine::TextImportOptions> importOptions;
  std::vector<std::string> importPaths;

  // The writer: keeps the last workbook written, or fails with `saveErrno`.
  std::optional<model::Workbook> saved;
  std::vector<std::string> savedPaths;
  std::vector<xls::FileAccess> savedAccess;  // asked for with each path
  std::vector<engine::BookFormat> savedFormats;
  int saveErrno = 0;
  // Called at each save with the engine's own workbook, not a copy: how the
  // model holds the cells, for tests of what an operation moved.
  std::function<void(const model::Workbook&)> atSave;

  ObjectRef excel;

  EngineHarness() { excel = create(); }

  // An application created for `format` (the .xls one, as a client that
  // gives no hint gets).
  ObjectRef create(engine::BookFormat format = engine::BookFormat::kXls) {
    engine::EngineServices services{ui, files, opener};
    services.importText = [this](const std::string& path, const engine::TextImportOptions& options,
                                 engine::CellSink& sink) {
      importPaths.push_back(path);
      importOptions.push_back(options);
      return importer(path, options, sink);
    };
    services.saveWorkbook = [this](const model::Workbook& workbook, const std::string& path, engine::BookFormat format,
                                   xls::FileAccess access) {
      if (saveErrno) throw fileError(saveErrno, path);
      TempDir::writeFile(path, "xls stand-in: " + workbook.sheets.front().name);
      if (atSave) atSave(workbook);
      saved = workbook;
      savedPaths.push_back(path);
      savedAccess.push_back(access);
      savedFormats.push_back(format);
    };
    services.currentFolder = [this] { return dir.path(); };
    services.recoveryFolder = [this] { return dir / "tmp"; };
    std::filesystem::create_directory(dir / "tmp");
    return engine::createEmbeddedExcel(services, format);
  }

  // Navigation as the export does it, from the application each time.
  ObjectRef workbooks() { return getObject(*excel, "Workbooks"); }
  ObjectRef book() { return getObject(*excel, "Workbooks", {int16_t{1}}); }
  ObjectRef sheet() { return getObject(*book(), "Worksheets", {int16_t{1}}); }
  ObjectRef range(const std::string& address) { return getObject(*sheet(), "Range", {Variant(address)}); }
  ObjectRef window() { return getObject(*excel, "ActiveWindow"); }

  void openText(const std::string& name, const std::string& content) {
    dir.write(name, content);
    openTextFile(name);
  }
  void openTextFile(const std::string& name) {
    workbooks()->call("OpenText", {{"FileName", Variant(name)},
                                   {"DataType", int16_t{1}},
                                   {"TextQualifier", int16_t{1}},
                                   {"Comma", true},
                                   {"Tab", false},
                                   {"FieldInfo", fieldInfo()}});
  }
  static Variant fieldInfo(int16_t format = 2) {
    VariantArray table;
    for (int16_t k = 0; k < 256; ++k) table.push_back(Variant(VariantArray{Variant(k), Variant(format)}));
    return Variant(table);
  }
  // Imports `rows` × `cols` cells "r,c" from a generator, no file needed.
  void openGenerated(int32_t rows, int32_t cols, int32_t firstRow = 0) {
    importer = [=](const std::string&, const engine::TextImportOptions&, engine::CellSink& sink) {
      std::string text;
      for (int32_t r = firstRow; r < firstRow + rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
          text = std::to_string(r) + "," + std::to_string(c);
          sink.onCell(r, c, text);
        }
      return engine::TextImportReport{};
    };
    openTextFile("generated.csv");
  }

  // Saves as the export does: without Excel's question before a file is
  // replaced.
  void saveAs(const std::string& name, int16_t fileFormat = -4143) {
    excel->set("DisplayAlerts", false);
    book()->call("SaveAs", {{"FileName", Variant(name)}, {"FileFormat", fileFormat}});
    excel->set("DisplayAlerts", true);
  }
  int32_t lastRow() {
    ObjectRef cells = getObject(*excel, "Cells");
    return getObject(*cells, "SpecialCells", {int16_t{11}})->get("Row").int32();
  }
  // The text at a 0-based position of the workbook last saved.
  std::string savedText(int32_t row, int32_t col) const {
    uint32_t id = saved->sheets.front().cell(row, col);
    return id == model::Sheet::kNoCell ? std::string() : std::string(saved->strings.at(id));
  }
};

// Runs `f` and gives the automation error it raised (number 0: none).
inline Error errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e;
  }
  return Error(0, "");
}

}  // namespace gm::test
