/*
 * Turns an import's loss counts into one message, a heading and then a line for each count above
 * zero, or into nothing when all are zero.
 */
#include "engine/import_warning.h"

namespace gm::engine {

std::optional<Message> importWarning(const std::string& fileName, const TextImportReport& r, BookFormat format) {
  // Replaced bytes alone do not make the import incomplete: they get their own heading, the same
  // for both formats.
  const bool incomplete = r.recordsLeftOut > 0 || r.fieldsLeftOut > 0 || r.cellsTruncated > 0;
  if (!incomplete && r.undecodableBytes == 0) return std::nullopt;
  const MessageId heading = !incomplete                   ? MessageId::kImportUndecodable
                            : format == BookFormat::kXlsx ? MessageId::kImportIncompleteXlsx
                                                          : MessageId::kImportIncompleteXls;
  Message warning(heading, {fileName});
  // The lines quote these limits, so `format` must be that of the sheet the import filled.
  const model::SheetSize size = sheetSizeOf(format);
  if (r.recordsLeftOut > 0)
    warning = lineAfterLine(warning, Message(MessageId::kRowsLeftOut, {size.rows, r.recordsLeftOut}));
  if (r.fieldsLeftOut > 0)
    warning = lineAfterLine(warning, Message(MessageId::kFieldsLeftOut, {size.cols, r.fieldsLeftOut}));
  if (r.cellsTruncated > 0) warning = lineAfterLine(warning, Message(MessageId::kCellsTruncated, {r.cellsTruncated}));
  if (r.undecodableBytes > 0)
    warning = lineAfterLine(warning, Message(MessageId::kBytesReplaced, {r.undecodableBytes}));
  return warning;
}

}  // namespace gm::engine
