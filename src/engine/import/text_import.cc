#include "engine/import/text_import.h"

#include "engine/import/delimited_tokenizer.h"
#include "engine/import/field_handler.h"
#include "engine/import/fixed_width_tokenizer.h"
#include "engine/import/input_stream.h"

namespace gm::engine {
namespace {

// An unclosed quote is found at the end of the input (or, for a source that
// cannot seek, once more bytes followed it than may be kept): its field is
// then read again from just after the quote, the quote an ordinary byte.
// This happens at most once per file in the first case: when a quote runs to
// the end, every later run of quotes has even length, so every later quoted
// field closes within its own run.
void importDelimited(InputStream& stream, DelimitedTokenizer& tokenizer, FieldHandler& handler) {
  Chunk chunk;
  for (;;) {
    while (stream.next(chunk)) {
      handler.setForm(chunk.form);
      tokenizer.feed(chunk);
      if (auto quote = tokenizer.openQuote()) {
        stream.keepFrom(*quote);
        if (stream.keptTooMuch()) {
          stream.rewindTo(*quote + 1);
          tokenizer.readQuoteAsOrdinary();
        }
      } else {
        stream.keepNothing();
      }
    }
    if (tokenizer.finish()) return;
    stream.rewindTo(*tokenizer.openQuote() + 1);
    tokenizer.readQuoteAsOrdinary();
  }
}

void importFixedWidth(InputStream& stream, FixedWidthTokenizer& tokenizer, FieldHandler& handler) {
  Chunk chunk;
  while (stream.next(chunk)) {
    handler.setForm(chunk.form);
    tokenizer.feed(chunk);
  }
  tokenizer.finish();
}

}  // namespace

TextImportReport importText(ByteSource& source, const TextImportOptions& options, CellSink& sink) {
  TextImportReport report;
  if (uint64_t size = source.sizeHint()) sink.onInputSize(size);
  InputStream stream(source);
  FieldHandler handler(sink, report, options.sheetRows, options.sheetColumns);
  if (options.fixedWidth) {
    FixedWidthTokenizer tokenizer(options.fieldStarts, handler);
    importFixedWidth(stream, tokenizer, handler);
  } else {
    DelimitedTokenizer tokenizer(options, handler);
    importDelimited(stream, tokenizer, handler);
  }
  report.encoding = stream.encoding();
  report.rowsImported = handler.rowsImported();
  return report;
}

}  // namespace gm::engine
