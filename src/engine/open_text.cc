#include "engine/open_text.h"

#include "base/error.h"
#include "common/progress.h"
#include "common/shown_names.h"
#include "engine/dispatch.h"
#include "engine/import/pipelined_sink.h"
#include "engine/import_sink.h"
#include "engine/import_warning.h"
#include "engine/progress_shares.h"
#include "engine/sheet_name.h"
#include "platform/path_parts.h"
#include "platform/process.h"

namespace gm::engine {
namespace {

constexpr int32_t kXlDelimited = 1, kXlFixedWidth = 2;
constexpr int32_t kXlTextQualifierDoubleQuote = 1, kXlTextQualifierNone = -4142;
constexpr int32_t kXlTextFormat = 2;

[[noreturn]] void refuse(MessageId why) {
  throw Error(err::kApplicationDefined, Message(MessageId::kMethodFailed, {"Workbooks", "OpenText", why}));
}

}  // namespace

TextImportOptions importOptionsFor(const OpenTextRequest& request) {
  TextImportOptions options;
  if (request.dataType != kXlDelimited && request.dataType != kXlFixedWidth) refuse(MessageId::kDataTypeValues);
  options.fixedWidth = request.dataType == kXlFixedWidth;
  if (request.textQualifier != kXlTextQualifierDoubleQuote && request.textQualifier != kXlTextQualifierNone)
    refuse(MessageId::kTextQualifierValues);
  options.doubleQuoteQualifier = request.textQualifier == kXlTextQualifierDoubleQuote;
  options.comma = request.comma;
  options.tab = request.tab;
  if (request.fieldInfo) {
    for (const Variant& entry : request.fieldInfo->array()) {
      const VariantArray& pair = entry.array();
      if (pair.size() != 2) throw Error(err::kTypeMismatch);
      int32_t position = asInteger(pair[0]);
      // Every column is imported as text, so that each value stays exactly
      // as it stands in the file; the engine converts nothing.
      if (asInteger(pair[1]) != kXlTextFormat) refuse(MessageId::kTextFormatOnly);
      if (options.fixedWidth) options.fieldStarts.push_back(position);
    }
  }
  return options;
}

void openText(EngineState& state, const OpenTextRequest& request) {
  TextImportOptions options = importOptionsFor(request);
  if (state.book) refuse(MessageId::kOneWorkbookAtATime);
  std::string path = absolutePath(state.services.currentFolder(), request.fileName);
  options.sheetRows = state.sheetSize.rows;
  options.sheetColumns = state.sheetSize.cols;

  auto book = std::make_unique<Book>(fileNameOf(path), sheetNameForFile(path), state.sheetSize);
  BookImportSink sink(*book);
  TextImportReport report;
  {
    // The reading reports how far into the file it is, on this thread.
    ProgressStep progress(state.services.ui, 0.0, importShareOf(state.format));
    if (moreThanOneCore()) {
      // Storing the cells takes the larger part of an import: on a second
      // core it runs beside the reading and decoding. Whenever the reading
      // gets ahead, it sets up the fresh pages the storing is about to write.
      PipelinedCellSink pipeline(sink, [&sink] { return sink.prepareAhead(); });
      report = state.services.importText(path, options, pipeline);
      pipeline.finish();
    } else {
      report = state.services.importText(path, options, sink);
    }
  }
  sink.finish();
  state.book = std::move(book);
  state.changed();

  if (std::optional<Message> warning = importWarning(fileNameOf(shownPathOf(path)), report, state.format))
    showWarning(state.services.ui, kImportWarningTitle, *warning);
}

}  // namespace gm::engine
