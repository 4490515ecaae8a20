/*
 * Turns values into the converter's wording in Japanese or English. Each function takes its facts
 * and the language, returns a new string and keeps no state, so calls may come in any order and
 * nothing is printed here. The one-line texts carry neither the program's name nor a line end,
 * because the code that writes them adds both; the help and the version text bring their own line
 * ends. A fact that appears in both languages has to be changed in both branches.
 */
#include "cli/console_texts.h"

#include "cli/english_forms.h"
#include "cli/system_text.h"

namespace gm::cli {
namespace {

// Puts the text between quotes unchanged: a quote inside it is not escaped, as the result is meant
// for reading and not for a shell.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// Words one usage error from its kind, with subject and value filled in as the comments in
// UsageError say. For UnknownOption and MissingValue the subject must not be empty: without a
// leading "--" it is taken for a short option and loses its first character, and substr(1) on an
// empty string throws std::out_of_range.
std::string usageErrorText(const UsageError& e, Language language) {
  const bool ja = language == Language::Japanese;
  // Made before the switch for the kinds that name a subject; for the others it is just a pair of
  // quotes that goes unused.
  const std::string subject = quoted(e.subject);
  using Kind = UsageError::Kind;
  // There is no default label, so that a compiler with switch warnings on can point out a Kind
  // added without a text.
  switch (e.kind) {
    case Kind::UnknownOption:
      // rfind with position 0 compares at the very start only, so this asks whether the subject is
      // a long option. "-x" is not and gives "invalid option -- 'x'", the dash dropped; "--bogus"
      // goes on to the next return and keeps its dashes: "unrecognized option '--bogus'".
      if (e.subject.rfind("--", 0) != 0)
        return ja ? "無効なオプションです -- " + quoted(e.subject.substr(1))
                  : "invalid option -- " + quoted(e.subject.substr(1));
      return ja ? "認識できないオプション " + subject + " です" : "unrecognized option " + subject;
    case Kind::AmbiguousOption:
      return ja ? "オプション " + subject + " は曖昧です" : "option " + subject + " is ambiguous";
    case Kind::MissingValue:
      // The same split as for an unknown option: "-o" gives "option requires an argument -- 'o'",
      // while "--start-row" gives "option '--start-row' requires an argument".
      if (e.subject.rfind("--", 0) != 0)
        return ja ? "オプションには引数が必要です -- " + quoted(e.subject.substr(1))
                  : "option requires an argument -- " + quoted(e.subject.substr(1));
      return ja ? "オプション " + subject + " には引数が必要です" : "option " + subject + " requires an argument";
    case Kind::UnexpectedValue:
      return ja ? "オプション " + subject + " は引数を取りません" : "option " + subject + " doesn't allow an argument";
    case Kind::BadFormat:
      return ja ? "--format の値 " + subject + " は使えません。csv、tsv、fixed のどれかを指定してください"
                : "invalid --format " + subject + ": use csv, tsv or fixed";
    // The upper limit is the largest int16_t, the element type of ConvertOptions::fields; the
    // number is written out in both texts and does not follow the type.
    case Kind::BadFields:
      return ja ? "--fields の値 " + subject +
                      " が正しくありません。1 から 32767 までの整数をコンマで区切って指定してください"
                : "invalid --fields " + subject + ": give whole numbers from 1 to 32767, separated by commas";
    // The one kind that uses value. The option stays bare and only its value is quoted:
    // "--start-row" with "40000" gives "invalid --start-row '40000': give a whole number from
    // -32768 to 32767". The range is that of int16_t, which startRow and startCol are.
    case Kind::BadNumber:
      return ja ? e.subject + " の値 " + quoted(e.value) +
                      " が正しくありません。-32768 から 32767 までの整数を指定してください"
                : "invalid " + e.subject + " " + quoted(e.value) + ": give a whole number from -32768 to 32767";
    case Kind::FieldsWithoutFixed:
      return ja ? "--fields は --format=fixed と一緒に指定してください" : "--fields goes with --format=fixed";
    case Kind::FixedWithoutFields:
      return ja ? "--format=fixed には --fields でフィールド長を指定してください"
                : "--format=fixed needs the field lengths in --fields";
    // Also the kind of a UsageError that nobody filled in, as NoInput is its default.
    case Kind::NoInput: return ja ? "INPUT が指定されていません" : "missing INPUT";
    case Kind::SeveralInputsNeedOutputDir:
      return ja ? "INPUT が複数のときは -o DIR で出力先のフォルダーを指定してください"
                  "（OUTPUT は INPUT が 1 つのときだけ指定できます）"
                : "several INPUTs need -o DIR (OUTPUT goes with one INPUT only)";
    case Kind::StandardInputTwice:
      return ja ? "標準入力 (-) は 1 回だけ読み込めます" : "standard input (-) can be read only once";
    case Kind::StandardInputNeedsOutput:
      return ja ? "標準入力から作るブックの名前を OUTPUT に指定してください（標準出力に書き出すときは -）"
                : "the workbook made from standard input needs OUTPUT (- for standard output)";
    case Kind::OpenStandardOutput:
      return ja ? "標準出力に書き出すブックは --open で開けません"
                : "--open cannot open a workbook written to standard output";
    case Kind::SameWorkbookTwice:
      return ja ? "2 つの INPUT から同じブック " + subject + " ができてしまいます"
                : "two INPUTs would make the same workbook " + subject;
    case Kind::WorkbookToTerminal:
      return ja ? "ブックは端末には書き出しません。標準出力をファイルかパイプにリダイレクトしてください"
                : "the workbook is not written to a terminal: redirect standard output to a file or a pipe";
  }
  // Reached only with a number that is no Kind, since each enumerator returns above; the message
  // is then empty.
  return {};
}

std::string tryHelpText(Language language) {
  return inLanguage(language, "詳しくは 'gridmorph-convert --help' を実行してください。",
                    "Try 'gridmorph-convert --help'.");
}

// The complete --help output, written as it stands. It repeats by hand what other code decides:
// the defaults in ConvertOptions, the exit codes, the sheet limits and the locale variables, so a
// change to one of those needs a change here. The order 0, 3, 2, 1 is the ranking of severity() in
// converter.cc, where an interruption outranks all four.
std::string helpText(Language language) {
  if (language == Language::Japanese)
    return "使い方: gridmorph-convert [OPTION]... INPUT [OUTPUT]\n"
           "  または: gridmorph-convert [OPTION]... -o DIR INPUT...\n"
           "テキスト データ ファイルを、すべての列を文字列とした Excel 97-2003 ブック (.xls)\n"
           "に変換します。"
           "OUTPUT を省くと、INPUT の拡張子を .xls に替えた名前になります。\n"
           "INPUT の - は標準入力を読み込み（OUTPUT が必要です）、OUTPUT の - はブックを\n"
           "標準出力に書き出します（端末には書き出しません）。\n"
           "名前が .xlsx（大文字小文字は問わない）で終わる OUTPUT には、Excel ブック (.xlsx)\n"
           "を作ります。そのシートは 1048576 行 × 16384 列です。ほかの名前には .xls を作り、\n"
           ".xls で終わらない名前には警告を出します。\n"
           "\n"
           "      --format=FORMAT   元データの形式: csv（既定）、tsv、fixed\n"
           "      --fields=N,N,...  --format=fixed のフィールド長（1 バイト文字単位）\n"
           "      --start-row=N     データの上に入れる空白行の数（既定 0）\n"
           "      --start-col=N     データの左に入れる空白列の数（既定 0）\n"
           "      --no-autofit      列幅を標準のままにする\n"
           "      --no-autofilter   オートフィルターを設定しない\n"
           "      --no-freeze       先頭行を固定しない\n"
           "  -o, --output-dir=DIR  ブックをフォルダー DIR に作る\n"
           "      --force           既にあるブックを置き換える\n"
           "      --open            保存したブックをデスクトップの表計算ソフトで開く\n"
           "      --excel           組み込みのエンジンでなく Microsoft Excel で変換する\n"
           "  -q, --quiet           エラーだけを表示する（進み具合、警告、保存したブックの\n"
           "                        名前は表示しない）\n"
           "  -h, --help            この説明を表示して終わる\n"
           "      --version         バージョン、著作権、ライセンスを表示して終わる\n"
           "\n"
           "終了コード: 0 保存した、3 保存したが、シートに収まらないデータ（65536 行、\n"
           "256 列（.xlsx では 1048576 行、16384 列）、セルの 32767 文字を超えた分）は\n"
           "入っていない、1 変換できなかった、2 使い方の誤り、または既にあるブックを\n"
           "そのままにした、128 + シグナル番号 中断した。INPUT が複数のときは、そのうち\n"
           "最も悪いもの（良い順に 0、3、2、1）。\n"
           "変換するのは、--excel がなければ組み込みのエンジン、あれば Excel です。Windows では\n"
           "Excel をオートメーション (\"Excel.Application\") で起動し、Excel が変換して保存\n"
           "し、開いたままにします。Excel がない PC と Windows 以外では、エラー 429 で変換\n"
           "できません。\n"
           "設定はこれらのオプションだけから取り、gridmorph.ini は読みません。\n"
           "メッセージは LC_ALL、LC_MESSAGES、LANG が日本語を指すとき日本語、\n"
           "それ以外は英語です。\n";
  // Adjacent literals join without a separator, so only "\n" ends a printed line: "text. " has
  // none, and the sentence about OUTPUT continues on the same line.
  return "Usage: gridmorph-convert [OPTION]... INPUT [OUTPUT]\n"
         "  or:  gridmorph-convert [OPTION]... -o DIR INPUT...\n"
         "Converts text data files into Excel 97-2003 workbooks (.xls), every column as\n"
         "text. "
         "OUTPUT defaults to INPUT with its extension replaced by .xls. INPUT -\n"
         "reads standard input (OUTPUT is needed then); OUTPUT - writes the workbook\n"
         "to standard output, which must not be a terminal. An OUTPUT whose name ends\n"
         "in .xlsx (any letter case) gets an Excel workbook (.xlsx), whose sheet holds\n"
         "1048576 rows x 16384 columns; any other name an .xls, with a warning when it\n"
         "does not end in .xls.\n"
         "\n"
         "      --format=FORMAT   source format: csv (default), tsv or fixed\n"
         "      --fields=N,N,...  field lengths for --format=fixed, in single-byte units\n"
         "      --start-row=N     blank rows above the data (default 0)\n"
         "      --start-col=N     blank columns left of the data (default 0)\n"
         "      --no-autofit      keep the standard column widths\n"
         "      --no-autofilter   no autofilter\n"
         "      --no-freeze       do not freeze the first row\n"
         "  -o, --output-dir=DIR  make the workbooks in the folder DIR\n"
         "      --force           replace an existing workbook\n"
         "      --open            open each saved workbook in the desktop's spreadsheet\n"
         "      --excel           convert with Microsoft Excel, not the built-in engine\n"
         "  -q, --quiet           print errors only: no progress, warnings or saved names\n"
         "  -h, --help            show this help and exit\n"
         "      --version         show the version, copyright and licence and exit\n"
         "\n"
         "Exit status: 0 saved; 3 saved, but data that does not fit a sheet (past 65536\n"
         "rows or 256 columns, 1048576 and 16384 in .xlsx, or 32767 characters in a\n"
         "cell) was left out; 1 the conversion failed; 2 usage error, or an existing\n"
         "workbook left alone; 128 + the signal when interrupted. With several INPUTs,\n"
         "the worst of them (0, 3, 2, 1 from best to worst).\n"
         "The built-in engine converts unless --excel is given. With it, on Windows, Excel\n"
         "is started through its automation interface (\"Excel.Application\"), converts,\n"
         "saves and stays open; without Excel, and on other systems, the conversion fails\n"
         "with error 429.\n"
         "Settings come from these options only; gridmorph.ini is not read. Messages are\n"
         "in Japanese when LC_ALL, LC_MESSAGES or LANG names Japanese, else in English.\n";
}

// The numbers are joined as plain decimals without padding: 1 and 5 give "1.5", 1 and 10 give
// "1.10".
std::string versionText(int major, int minor, Language language) {
  const std::string heading = "gridmorph-convert " + std::to_string(major) + "." + std::to_string(minor) + "\n" +
                              "Copyright (c) 2026 the gridmorph developers\n";
  if (language == Language::Japanese)
    return heading +
           "ライセンス: MIT\n"
           "これはフリーソフトウェアです。自由に変更し、再配布できます。\n"
           "法律で認められる範囲で、一切の保証はありません。\n";
  return heading +
         "License MIT.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Japanese sets the name in corner brackets, so quoted() serves the English text alone.
std::string existingWorkbookKeptText(const std::string& workbook, Language language) {
  return language == Language::Japanese
             ? "「" + workbook + "」は既にあるため、そのままにしました（置き換えるには --force を指定してください）。"
             : quoted(workbook) + " exists already and was left as it is (use --force to replace it)";
}

// States that the files are gone, so it may be said only after their removal: the converter
// empties the workspace first and reports then.
std::string interruptedText(int signal, Language language) {
  return language == Language::Japanese
             ? "中断しました（シグナル " + std::to_string(signal) + "）。作りかけのファイルは削除しました。"
             : "interrupted (signal " + std::to_string(signal) + "); the files being made were removed";
}

// Fits only when the workbook is in place and more INPUTs were to follow. After the last INPUT the
// converter does not say it, and the run keeps its ordinary exit code.
std::string interruptedAfterSavingText(int signal, Language language) {
  return language == Language::Japanese ? "中断しました（シグナル " + std::to_string(signal) +
                                              "）。ブックは保存してあります。残りの INPUT は変換していません。"
                                        : "interrupted (signal " + std::to_string(signal) +
                                              ") once the workbook was saved; the INPUTs after it were not converted";
}

std::string savedWorkbookMissingText(const std::string& workbook, Language language) {
  return language == Language::Japanese ? "保存したブック「" + workbook + "」が見つかりません。"
                                        : "the saved workbook " + quoted(workbook) + " is not there";
}

// The English text has no subject because the file's name stands before it: "gridmorph-convert:
// data: is a folder, not a file".
std::string inputIsFolderText(Language language) {
  return inLanguage(language, "フォルダーです。変換するファイルを指定してください。", "is a folder, not a file");
}

// Does not look at the name itself; the caller has already compared the extension, ignoring letter
// case.
std::string unusualExtensionText(const std::string& workbook, Language language) {
  return language == Language::Japanese
             ? "「" + workbook +
                   "」の拡張子は .xls でも .xlsx でもありませんが、Excel 97-2003 ブック (.xls) として保存しました。"
             : quoted(workbook) +
                   " ends in neither .xls nor .xlsx; an Excel 97-2003 workbook (.xls) was saved under that name";
}

std::string excelNeededText(Language language) {
  return inLanguage(
      language,
      "--excel には Windows と Microsoft Excel が必要です（--excel を付けなければ組み込みのエンジンで変換します）。",
      "--excel needs Microsoft Excel on Windows (without --excel the built-in engine converts)");
}

// Names no file, so that it also reads well after the program's name alone, as when the final
// flush of the whole run fails.
std::string standardOutputFailedText(Language language) {
  return inLanguage(language, "標準出力に書き込めません。", "cannot write to standard output");
}

// For 429 in English this gives "Error (429) " and then the description, which systemText puts
// into the chosen language; a negative number keeps its minus sign.
std::string failureText(int32_t number, const std::string& description, Language language) {
  return inLanguage(language, "エラー (", "Error (") + std::to_string(number) + ") " +
         systemText(description, language);
}

// "data.csv", 40 and 1200 give "data.csv: 40% read, 1200 rows". The percentage is printed as
// passed, without a range check. Only the English noun has to agree with the count, as the
// Japanese counter is the same for every number.
std::string progressText(const std::string& name, int percent, int32_t rows, Language language) {
  return language == Language::Japanese
             ? name + ": " + std::to_string(percent) + "% 読み込み済み、" + std::to_string(rows) + " 行"
             : name + ": " + std::to_string(percent) + "% read, " + std::to_string(rows) + " " +
                   std::string(agreeingWith(rows, "rows"));
}

}  // namespace gm::cli
