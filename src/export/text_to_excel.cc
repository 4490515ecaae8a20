#include "export/text_to_excel.h"

#include <optional>

#include "base/error.h"
#include "common/globals.h"
#include "common/show_err_msg.h"
#include "export/field_info.h"
#include "export/output_format.h"

namespace gm {
namespace {

// Excel's constants as the sequence passes them.
constexpr int16_t kXlTextQualifierDoubleQuote = 1;
constexpr int16_t kXlToRight = -4161;
constexpr int16_t kXlDown = -4121;
constexpr int16_t kXlCellTypeLastCell = 11;

// What the sequence passes that depends on the format the output's name
// asks for: the sheet's last row (the row check, the row it clears, the
// filter's rows), the format SaveAs writes, and the hint that tells a
// substitute for Excel, before it opens the text, how large a sheet to
// open it into (Excel itself ignores it). An .xls conversion passes no
// hint: its calls are the same as ever.
struct FormatCalls {
  int32_t sheetRows;
  const char* lastRowAddress;
  const char* filterAddress;
  int16_t fileFormat;
  bool hint;
};
constexpr FormatCalls kXlsCalls{65536, "65536:65536", "A1:Z65536", -4143, false};       // xlWorkbookNormal
constexpr FormatCalls kXlsxCalls{1048576, "1048576:1048576", "A1:Z1048576", 51, true};  // xlOpenXMLWorkbook

const FormatCalls& formatCallsFor(const std::string& xlsPath) {
  return outputFormatOf(xlsPath) == OutputFormat::kXlsx ? kXlsxCalls : kXlsCalls;
}

const char* const kShowTitle = "Excelファイル表示";
const char* const kSaveErrorTitle = "Excel ファイル保存エラー";

// Every step walks from the application object afresh; nothing below it is
// held from one step to the next.
ObjectRef firstWorkbook(Object& app) { return getObject(app, "Workbooks", {Variant(int16_t{1})}); }
ObjectRef firstSheet(Object& app) { return getObject(*firstWorkbook(app), "Worksheets", {Variant(int16_t{1})}); }
ObjectRef sheetRange(Object& app, const char* address) {
  return getObject(*firstSheet(app), "Range", {Variant(address)});
}

Message refusalMessage(const FieldListRefused& refused) {
  return Message(refused.reason == FieldListRefused::Reason::TooManyFields ? MessageId::kTooManyFields
                                                                           : MessageId::kFieldLengthsTooLong,
                 {refused.value});
}

// Why fewer blank rows went in than asked: none when the sheet's last row
// already holds data; one when the data plus the rows asked for would not
// fit the sheet's rows.
Message rowsShortMessage(int32_t inserted, int16_t asked, int32_t sheetRows) {
  return Message(MessageId::kRowsShort, {asked, inserted,
                                         inserted == 0 ? Message(MessageId::kDataReachesLastRow)
                                                       : Message(MessageId::kOnlyOneBlankRow, {sheetRows})});
}

ObjectRef createApplication(ObjectFactory& objects, const FormatCalls& format) {
  if (!format.hint) return objects.createObject("Excel.Application");
  return objects.createObject("Excel.Application", {{"FileFormat", Variant(format.fileFormat)}});
}

// The steps of TextToExcel, in the order it takes them; all but the save throw
// gm::Error when a call fails.

void openText(Object& app, const std::string& textPath, int16_t dataType, const DelimFlags& delimFlags,
              const FieldInfoTable& table) {
  getObject(app, "Workbooks")
      ->call("OpenText", {{"FileName", Variant(textPath)},
                          {"DataType", Variant(dataType)},
                          {"TextQualifier", Variant(kXlTextQualifierDoubleQuote)},
                          {"Comma", Variant(delimFlags[0])},
                          {"Tab", Variant(delimFlags[1])},
                          {"FieldInfo", fieldInfoVariant(table)}});
}

void insertColumns(Object& app, int16_t startCol) {
  for (int16_t i = 1; i <= startCol; ++i) {
    sheetRange(app, "A:A")->call("Insert", {{"Shift", Variant(kXlToRight)}});
    if (i == INT16_MAX) break;
  }
}

// Inserts up to `startRow` blank rows above the data; returns how many.
int32_t insertRows(Object& app, int16_t startRow, const FormatCalls& format) {
  if (startRow <= 0) return 0;
  int32_t lastRow =
      getObject(*getObject(app, "Cells"), "SpecialCells", {Variant(kXlCellTypeLastCell)})->get("Row").int32();
  if (lastRow >= format.sheetRows) {
    // The last row already holds data: clearing it would lose that data
    // without a word, so no row is cleared or inserted.
    return 0;
  }
  if (int64_t{lastRow} + startRow >= format.sheetRows) {
    sheetRange(app, format.lastRowAddress)->call("ClearContents");
    startRow = 1;
  }
  int32_t inserted = 0;
  for (int16_t i = 1; i <= startRow; ++i) {
    sheetRange(app, "1:1")->call("Insert", {{"Shift", Variant(kXlDown)}});
    ++inserted;
    if (i == INT16_MAX) break;
  }
  return inserted;
}

void shapeSheet(Object& app, int16_t autoFit, int16_t autoFilter, int16_t freezePanes, const FormatCalls& format) {
  if (autoFit == 1) {
    getObject(app, "Cells")->call("Select");
    getObject(*getObject(app, "Cells"), "EntireColumn")->call("AutoFit");
    getObject(app, "Range", {Variant("A1")})->call("Select");
  }
  if (autoFilter == 1) sheetRange(app, format.filterAddress)->call("AutoFilter");

  app.set("Visible", Variant(true));

  if (freezePanes == 1) {
    firstSheet(app)->call("Activate");
    getObject(app, "ActiveWindow")->set("SplitColumn", Variant(int16_t{0}));
    getObject(app, "ActiveWindow")->set("SplitRow", Variant(int16_t{1}));
    getObject(app, "ActiveWindow")->set("FreezePanes", Variant(true));
  }
  firstSheet(app)->set("Name", Variant("Sheet1"));
}

// Excel asks "... already exists. Do you want to replace it?" when SaveAs
// meets a file while DisplayAlerts is True, and a No fails the save. The
// user has already been asked before the export ran, so the question is
// turned off for the save. The setting belongs to the application and
// outlives this client (Excel stays open with the workbook): it is turned
// back on straight after the save, whatever the save did.
void saveWithoutAsking(Object& app, const std::string& xlsPath, const FormatCalls& format) {
  app.set("DisplayAlerts", Variant(false));
  firstWorkbook(app)->call("SaveAs", {{"FileName", Variant(xlsPath)}, {"FileFormat", Variant(format.fileFormat)}});
}

void askAgain(Object& app) {
  try {
    app.set("DisplayAlerts", Variant(true));
  } catch (const Error&) {
    // Nothing the user could act on: they learn what the save itself did.
  }
}

// Saves the workbook; on failure tells the user and leaves the application
// visible with the unsaved workbook, which the user saves by hand.
int16_t saveWorkbook(UiServices& ui, Object& app, const std::string& xlsPath, const FormatCalls& format) {
  std::optional<Error> failure;
  try {
    saveWithoutAsking(app, xlsPath, format);
  } catch (...) {
    failure = currentFailure();
  }
  askAgain(app);
  if (!failure) return kExportSaved;

  // Hidden while the message shows, visible again afterwards.
  try {
    app.set("Visible", Variant(false));
  } catch (const Error&) {
  }
  // The middle line sends the user to the workbook left open; a front end
  // that leaves nothing open leaves it out.
  showWarning(ui, kSaveErrorTitle, Message(MessageId::kSaveFailed, {MessageId::kSaveByHand, errorLine(*failure)}));
  try {
    app.set("Visible", Variant(true));
  } catch (const Error&) {
  }
  return kExportSaveFailed;
}

}  // namespace

int16_t TextToExcel(ExportServices services, std::string textPath, std::string xlsPath, int16_t autoFit,
                    int16_t autoFilter, int16_t freezePanes, int16_t startRow, int16_t startCol,
                    const DelimFlags& delimFlags, int16_t dataType) {
  FieldInfoTable table;
  try {
    table = buildFieldInfo(dataType, gFieldLen, gFieldCount);
  } catch (const FieldListRefused& refused) {
    showWarning(services.ui, kShowTitle, refusalMessage(refused));
    return kExportFailed;
  }

  const FormatCalls& format = formatCallsFor(xlsPath);
  ObjectRef app;
  int32_t rowsInserted = 0;
  try {
    app = createApplication(services.objects, format);
    openText(*app, textPath, dataType, delimFlags, table);
    insertColumns(*app, startCol);
    rowsInserted = insertRows(*app, startRow, format);
    shapeSheet(*app, autoFit, autoFilter, freezePanes, format);
  } catch (...) {
    ShowErrMsg(services.ui, kShowTitle, currentFailure());
    return kExportFailed;
  }

  int16_t result = saveWorkbook(services.ui, *app, xlsPath, format);
  if (startRow > 0 && rowsInserted < startRow) {
    showWarning(services.ui, kShowTitle, rowsShortMessage(rowsInserted, startRow, format.sheetRows));
  }
  return result;
}

}  // namespace gm
