/*
 * Turns the program's Japanese messages into English one line at a time, by patterns and not by
 * message numbers. systemText cuts the text into lines, and lineInEnglish tries the table's rows
 * in order on each. For a row, match either rejects the line or returns the pieces that stood in
 * the pattern's holes, and filled sets those pieces into the row's English. A piece can itself be
 * a known message, in which case match sends it back through lineInEnglish. A line that fits no
 * row comes out unchanged.
 */
#include "cli/system_text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/english_forms.h"

namespace gm::cli {
namespace {

// One message in both languages. Holes in `japanese` have no numbers and count from left to right:
// "{}" keeps its piece as it is, "{*}" has it translated too. `english` names them by one digit
// from 1, so it may reorder, repeat or drop them: the class comes first in the Japanese line about
// a failed method, but as {1} it stands second in the English.
struct Translation {
  std::string_view japanese, english;
};

// A trailing "{}" takes what a file error appends to its description
// (" (path: reason)"); most lines stand alone, some come inside others.
constexpr Translation kTable[] = {
    // The error descriptions (common/error.cc).
    {"プロシージャの呼び出し、または引数が不正です。{}", "Invalid procedure call or argument.{1}"},
    {"オーバーフローしました。{}", "Overflow.{1}"},
    {"インデックスが有効範囲にありません。{}", "Subscript out of range.{1}"},
    {"配列は固定されているか、または一時的にロックされています。{}", "This array is fixed or temporarily locked.{1}"},
    {"0 で除算しました。{}", "Division by zero.{1}"},
    {"ユーザーによる割り込みが発生しました。{}", "Interrupted by the user.{1}"},
    {"メモリが不足しています。{}", "Out of memory.{1}"},
    {"メモリが不足しています", "out of memory"},
    {"内部エラーです。{}", "Internal error.{1}"},
    {"型が一致しません。{}", "Type mismatch.{1}"},
    {"ファイルが見つかりません。{}", "File not found.{1}"},
    {"既に同名のファイルが存在しています。{}", "A file of that name exists already.{1}"},
    {"ディスクの空き容量が不足しています。{}", "Not enough free disk space.{1}"},
    {"書き込みできません。{}", "Cannot write.{1}"},
    {"ファイルを読み込めません。{}", "Cannot read the file.{1}"},
    {"パス名が無効です。{}", "Invalid path or file access.{1}"},
    {"パスが見つかりません。{}", "Path not found.{1}"},
    {"ActiveX コンポーネントはオブジェクトを作成できません。{}", "The ActiveX component cannot create the object.{1}"},
    {"クラスはオートメーションまたは予期されたインターフェイスをサポートしていません。{}",
     "The class does not support Automation or the expected interface.{1}"},
    {"オブジェクトは、このプロパティまたはメソッドをサポートしていません。{}",
     "The object does not support this property or method.{1}"},
    {"オートメーション エラーです。{}", "Automation error.{1}"},
    {"オブジェクトはこの動作をサポートしていません。{}", "The object does not support this action.{1}"},
    {"オブジェクトは名前付き引数をサポートしていません。{}", "The object does not support named arguments.{1}"},
    {"オブジェクトは現在の地域別設定をサポートしていません。{}",
     "The object does not support the current locale setting.{1}"},
    {"名前付き引数が見つかりません。{}", "Named argument not found.{1}"},
    {"引数は省略できません。{}", "Argument not optional.{1}"},
    {"アプリケーション定義またはオブジェクト定義のエラーです。{}", "Application-defined or object-defined error.{1}"},
    {"引数の数が一致していないか、不正なプロパティを指定しています。",
     "Wrong number of arguments or invalid property."},
    {"Property Let プロシージャが定義されておらず、Property Get プロシージャからオブジェクトが返されませんでした。{}",
     "Property let procedure not defined and property get procedure did not return an object.{1}"},
    {"変数が Visual Basic でサポートされていないオートメーションの型を使用しています。{}",
     "Variable uses an Automation type not supported in Visual Basic.{1}"},
    {"エラー ({}) {*}", "Error ({1}) {2}"},
    {"エラー ({})", "Error ({1})"},

    // The conversion command (app/frm_main.cc).
    {"前回中断された変換が残したファイルを削除しました。", "Removed what stopped conversions had left behind:"},
    {"出力ファイル名が入力ファイルと同じです。", "The output file is the input file."},
    {"入力ファイルを上書きしないよう、別の出力ファイル名を指定してください。",
     "Name another output file, so that the input is not overwritten."},
    {"入力ファイルのフォルダーに作業用ファイルの空き名がありません。",
     "The input file's folder has no free name for the working copy."},
    {"{} から ({}).txt まですべて使われています。", "{1} to ({2}).txt are all taken."},
    {"'{}' はコピーしている間に変更されました。ファイルへの書き込みが終わってから、もう一度変換してください。",
     "'{1}' changed while it was copied. Convert it again once it has been written completely."},

    // The export (export/text_to_excel.cc).
    {"固定長のフィールドは 256 個までです（指定は {} 個）。",
     "At most 256 fixed-length fields are allowed ({1} given)."},
    {"固定長のフィールド長の合計は 32767 までです（指定の合計は {}）。",
     "The fixed field lengths may add up to 32767 at most (they add up to {1})."},
    {"フィールド長の指定を見直してください。", "Check the field lengths."},
    {"開始行の指定は {} 行ですが、挿入した空白行は {} 行です。",
     "{1} blank {1:rows} {1:were} asked for above the data, but {2} {2:were} inserted."},
    {"シートの最終行までデータがあるため、行を挿入できません。",
     "The data reaches the sheet's last row, so no rows can be inserted."},
    {"データと空白行を合わせるとシートの {} 行を超えるため、空白行は 1 行だけ挿入しました。",
     "The data and the blank rows together would pass the sheet's {1} rows, so only 1 blank row was inserted."},
    {"Excel が起動中などの理由で、変換したファイルを保存できませんでした。",
     "The converted workbook could not be saved (Excel may be running, or for another reason)."},

    // The engine's import and its warnings (engine/import_warning.cc).
    {"「{}」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。",
     "'{1}' does not fit on an Excel 97-2003 sheet and was not read completely:"},
    {"「{}」は、Excel ブックのシートに収まらないため、完全には読み込まれませんでした。",
     "'{1}' does not fit on an Excel workbook's sheet and was not read completely:"},
    {"「{}」には、読み取れない文字がありました。", "'{1}' holds characters that could not be read:"},
    {"・{} 行を超えた {} 行は読み込まれていません。", "- {2} {2:rows} past row {1} {2:were} left out."},
    {"・{} 列を超えた {} 個のデータは読み込まれていません。", "- {2} {2:values} past column {1} {2:were} left out."},
    {"・32767 文字を超えた {} 個のデータは、先頭の 32767 文字だけが読み込まれています。",
     "- {1} {1:values} longer than 32767 characters {1:were} cut to {1:their} first 32767."},
    {"・文字として読み取れない {} バイトは「\uFFFD」に置き換えられています。",
     "- {1} {1:bytes} that {1:are} no {1:characters} {1:were} replaced by \"\uFFFD\"."},
    {"'{}' が見つかりません。ファイル名およびファイルの保存場所が正しいかどうかを確認してください。",
     "'{1}' was not found. Check the file's name and its folder."},
    {"'{}' にアクセスできません。({})", "'{1}' cannot be accessed. ({2})"},

    // The engine's objects: what the export's calls may meet.
    {"{} クラスの {} メソッドが失敗しました。{*}", "The {2} method of the {1} class failed. {3}"},
    {"'{}' メソッドは失敗しました: 開いているブックがありません。", "The '{1}' method failed: no workbook is open."},
    {"ワークシートの外へセルを押し出すことになるため、挿入できません。",
     "Nothing can be inserted: it would push cells off the worksheet."},
    {"データが失われないように、空白でないセルをワークシートの外へ押し出す挿入はできません。",
     "Nothing is inserted that would push non-empty cells off the worksheet, so that no data is lost."},

    // The save (engine/save_as.cc, xls/).
    {"保存するファイルの名前が指定されていません。", "No file name to save to was given."},
    {"保存先のフォルダー「{}」が見つかりません。", "The folder '{1}' to save in was not found."},
    {"「{}」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。",
     "'{1}' cannot be saved: a hidden file, a folder or the like has that name already."},
    {"保存先のフォルダー「{}」に書き込む権限がありません。", "No permission to write in the folder '{1}'."},
    {"「{}」に保存できませんでした（{*}）。", "'{1}' could not be saved ({2})."},
    {"ファイルのサイズが上限の 2 GB に達します。", "The file would reach the size limit of 2 GB."},

    // The .xlsx save (engine/embedded_excel.cc, engine/save_as.cc, xlsx/).
    {"このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、.xlsx "
     "のブックは作れません。出力ファイル名の拡張子を .xls にしてください。",
     "This program was built without the Excel workbook (.xlsx) writer, so it cannot make .xlsx workbooks. Give "
     "the output the extension .xls."},
    {"このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、ファイル形式 {} では保存できません。{*}",
     "This program was built without the Excel workbook (.xlsx) writer, so it cannot save in file format {1}. {2}"},
    {"ファイル形式 {} では保存できません。{*}", "It cannot save in file format {1}. {2}"},
    {"保存できるのは Excel 97-2003 ブック (-4143) と Excel ブック (51) だけです。",
     "It saves Excel 97-2003 workbooks (-4143) and Excel workbooks (51) only."},
    {"保存できるのは Excel 97-2003 ブック (-4143) だけです。", "It saves Excel 97-2003 workbooks (-4143) only."},
    {"シートの使われている範囲が {}のシート ({} 行 × {} 列) に収まらないため、ファイル形式 {} では保存できません。",
     "The sheet's used range does not fit on a sheet of {1} ({2} rows x {3} columns), so it cannot be saved in "
     "file format {4}."},
    {"「{}」に Excel ブックを書き込めませんでした（{}）。", "The Excel workbook '{1}' could not be written ({2})."},
    {"シート「{}」のセル ({} 行目) の文字列は、Excel ブックに書き込むと 32767 文字を超えるため、保存できません。",
     "A cell's text on the sheet '{1}' (row {2}) would pass 32767 characters in an Excel workbook, so it cannot be "
     "saved."},
    {"シート「{}」を Excel ブックに加えられませんでした。",
     "The sheet '{1}' could not be added to the Excel workbook."},
    {"ライブラリ「{}」を読み込めませんでした（{}）。", "The library '{1}' could not be loaded ({2})."},
    {"ライブラリ「{}」に関数 {} がありません。", "The library '{1}' has no function {2}."},

    // The hand-over to the desktop's program with --open (engine/open_failure_text.cc,
    // platform/*/…_desktop_opener.cc); the line between is the workbook's path.
    {"ブックを保存しましたが、開くプログラムが見つかりません。", "The workbook was saved, but no program opens it:"},
    {"ブックを保存しましたが、開けませんでした。", "The workbook was saved, but it could not be opened:"},
    {"{} ファイルを開くプログラムが設定されていません。", "No program is set for {1} files."},
    {"この種類のファイルを開くプログラムが設定されていません。", "No program is set for files of this type."},
    {"{} がファイルを開けませんでした（終了コード {}）。", "{1} could not open the file (exit code {2})."},
    {"{} がシグナル {} で終了しました。", "{1} ended on signal {2}."},
    {"{} を起動できませんでした（{}）。", "{1} could not be started ({2})."},
};

// The holes of `pattern` filled from `text`, or nothing when it does not
// match. A literal part after a hole is looked for at its first place in
// the rest of the text; the pattern's last part must end the text.
std::optional<std::vector<std::string>> match(std::string_view pattern, std::string_view text) {
  std::vector<std::string> holes;
  size_t at = 0;  // in text
  while (!pattern.empty()) {
    size_t hole = pattern.find('{');
    std::string_view literal = pattern.substr(0, hole);
    // substr stops at the end of the text, so a text that ends inside the literal compares unequal
    // and is rejected here.
    if (text.substr(at, literal.size()) != literal) return std::nullopt;
    at += literal.size();
    // With no hole left, the literal must have used up the whole text. The pattern "メモリが不足しています"
    // therefore does not take the same words followed by "。".
    if (hole == std::string_view::npos) return at == text.size() ? std::optional(holes) : std::nullopt;
    bool translated = pattern.substr(hole, 3) == "{*}";
    pattern.remove_prefix(hole + (translated ? 3 : 2));
    // The literal after the hole is only looked at here, to find where the hole ends. It stays in
    // `pattern`, and the next turn of the loop compares it and moves `at` past it.
    std::string_view next = pattern.substr(0, pattern.find('{'));
    size_t end;
    // A hole with nothing after it takes the rest of the text, which may be empty: "オーバーフローしました。"
    // alone matches its row with one empty piece.
    if (next.empty()) {
      end = text.size();
    } else if (next.size() == pattern.size()) {  // the last part: it ends the text
      // The size check keeps the closing part from overlapping text already matched. Without it
      // `end` could fall before `at`, and `end - at` would wrap round to a huge length. Since the
      // closing part is compared at the end and not searched for, a piece may contain the same
      // characters itself.
      if (text.size() < at + next.size() || text.substr(text.size() - next.size()) != next) return std::nullopt;
      end = text.size() - next.size();
    } else {
      // For "エラー (5) x" the part looked for is ") ", so the first hole takes "5". There is no
      // second try further on if the rest of the pattern then fails.
      end = text.find(next, at);
      if (end == std::string_view::npos) return std::nullopt;
    }
    std::string part(text.substr(at, end - at));
    // This recursion ends because each row with "{*}" also has literal text, which makes the piece
    // shorter than the line it came from. A row made of "{*}" alone would call itself forever.
    // Example: in "「a.xls」に保存できませんでした（メモリが不足しています）。" the second piece becomes "out of memory",
    // which gives "'a.xls' could not be saved (out of memory).".
    holes.push_back(translated ? lineInEnglish(part) : part);
    at = end;
  }
  // Reached once a hole has ended the pattern; that hole ran to the end of the text.
  return at == text.size() ? std::optional(holes) : std::nullopt;
}

// Builds the English line from the template and the pieces. Spaces at the end are cut off, because
// a template such as "Error ({1}) {2}" leaves one behind when its last piece is empty.
std::string filled(std::string_view english, const std::vector<std::string>& holes) {
  std::string result;
  for (size_t i = 0; i < english.size(); ++i) {
    // `n` is the piece's index, 0 for "{1}". When no digit from 1 up follows the brace, or the
    // template ends too soon, `n` becomes a number far beyond `holes.size()`. The single test `n <
    // holes.size()` then rejects those cases and also guards the reads of `english[i + 2]` below.
    const size_t n = i + 2 < english.size() && english[i] == '{' ? static_cast<size_t>(english[i + 1] - '1') : SIZE_MAX;
    if (n < holes.size() && english[i + 2] == '}') {
      result += holes[n];
      i += 2;
      continue;
    }
    // "{2:rows}": the word as it agrees with the count in hole 2.
    if (n < holes.size() && english[i + 2] == ':') {
      // The word starts three characters after the brace. With the pieces "65536" and "1", "- {2}
      // {2:rows} past row {1} {2:were} left out." becomes "- 1 row past row 65536 was left out.".
      const size_t end = english.find('}', i + 3);
      if (end != std::string_view::npos) {
        result += agreeingWith(holes[n], english.substr(i + 3, end - i - 3));
        i = end;
        continue;
      }
    }
    // A brace that names no existing piece also lands here and is copied as it stands.
    result += english[i];
  }
  while (!result.empty() && result.back() == ' ') result.pop_back();
  return result;
}

}  // namespace

// The first row that matches wins, so a row must stand before a looser one that would take the
// same line. "エラー (6) オーバーフローしました。 (a.xls: x)" also fits "エラー ({})", because it ends in ")"; only
// the earlier row with "{*}" gets the description translated, as "Error (6) Overflow. (a.xls: x)".
std::string lineInEnglish(const std::string& line) {
  for (const Translation& t : kTable)
    if (std::optional<std::vector<std::string>> holes = match(t.japanese, line)) return filled(t.english, *holes);
  return line;
}

// Both languages go through the same loop, so line ends come out as "\n" in either; for Japanese
// that is the only change made. Blank lines and a final line break are kept.
std::string systemText(const std::string& text, Language language) {
  std::string result;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A "\r" left on the line would keep patterns that end in literal text from matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result += language == Language::Japanese ? line : lineInEnglish(line);
    // Tested after the line is added, so the last line is included even when no line break follows
    // it.
    if (end == std::string::npos) return result;
    result += '\n';
    start = end + 1;
  }
}

}  // namespace gm::cli
