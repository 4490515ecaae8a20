#include "engine/import_warning.h"

#include <vector>

namespace gm::engine {

std::optional<std::string> importWarningText(const std::string& fileName, const TextImportReport& r,
                                             BookFormat format) {
  const model::SheetSize size = sheetSizeOf(format);
  std::vector<std::string> lines;
  if (r.recordsLeftOut > 0)
    lines.push_back("・" + std::to_string(size.rows) + " 行を超えた " + std::to_string(r.recordsLeftOut) +
                    " 行は読み込まれていません。");
  if (r.fieldsLeftOut > 0)
    lines.push_back("・" + std::to_string(size.cols) + " 列を超えた " + std::to_string(r.fieldsLeftOut) +
                    " 個のデータは読み込まれていません。");
  if (r.cellsTruncated > 0)
    lines.push_back("・32767 文字を超えた " + std::to_string(r.cellsTruncated) +
                    " 個のデータは、先頭の 32767 文字だけが読み込まれています。");
  if (r.undecodableBytes > 0)
    lines.push_back("・文字として読み取れない " + std::to_string(r.undecodableBytes) +
                    " バイトは「\uFFFD」に置き換えられています。");
  if (lines.empty()) return std::nullopt;

  bool incomplete = r.recordsLeftOut > 0 || r.fieldsLeftOut > 0 || r.cellsTruncated > 0;
  std::string text = "「" + fileName + "」" +
                     (incomplete ? std::string("は、") + formatNameOf(format) +
                                       "のシートに収まらないため、完全には読み込まれませんでした。"
                                 : std::string("には、読み取れない文字がありました。"));
  for (const std::string& line : lines) text += "\r\n" + line;
  return text;
}

}  // namespace gm::engine
