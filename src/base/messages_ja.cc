// The Japanese texts: the system's own, exactly as it has always worded
// them (the desktop program shows these, and errors carry them over the
// automation interface). Lines are separated by CR LF, as message boxes
// take them; the converter's own texts, which go to a console, by LF.
#include "base/message_tables.h"

namespace gm {
namespace {

using enum MessageId;

// Adjacent literals are joined with nothing between them, so every line end has to be written out:
// in kConverterHelp the literal that ends in "に変換します。" carries no \n, and the sentence about
// OUTPUT continues on the same line of output. Placeholders touch the text around them;
// kRecoveryCopyKept puts its own words straight after {1}, so a space or line end wanted there has
// to come with the argument. Some limits (256 fields, 32767 characters, the help's 65536 rows) are
// digits inside the texts and follow no constant, so a changed limit has to be edited here by
// hand, while kTooManySheets, for one, takes its number as {1}.
constexpr MessageText kJapanese[] = {
    {kVerbatim, "{1}"},
    {kLineAfterLine, "{1}\r\n{2}"},
    {kWithDetail, "{1} ({2})"},
    {kWithCause, "{1} ({2}: {3})"},

    {kInvalidCall, "プロシージャの呼び出し、または引数が不正です。"},
    {kOverflow, "オーバーフローしました。"},
    {kOutOfMemory, "メモリが不足しています。"},
    {kSubscriptOutOfRange, "インデックスが有効範囲にありません。"},
    {kArrayLocked, "配列は固定されているか、または一時的にロックされています。"},
    {kDivisionByZero, "0 で除算しました。"},
    {kUserInterrupt, "ユーザーによる割り込みが発生しました。"},
    {kTypeMismatch, "型が一致しません。"},
    {kInternalError, "内部エラーです。"},
    {kFileNotFound, "ファイルが見つかりません。"},
    {kFileAlreadyExists, "既に同名のファイルが存在しています。"},
    {kDiskFull, "ディスクの空き容量が不足しています。"},
    {kPermissionDenied, "書き込みできません。"},
    {kPathFileAccess, "パス名が無効です。"},
    {kPathNotFound, "パスが見つかりません。"},
    {kCannotCreateObject, "ActiveX コンポーネントはオブジェクトを作成できません。"},
    {kNoAutomation, "クラスはオートメーションまたは予期されたインターフェイスをサポートしていません。"},
    {kUnknownMember, "オブジェクトは、このプロパティまたはメソッドをサポートしていません。"},
    {kAutomationError, "オートメーション エラーです。"},
    {kActionNotSupported, "オブジェクトはこの動作をサポートしていません。"},
    {kNoNamedArgs, "オブジェクトは名前付き引数をサポートしていません。"},
    {kLocaleNotSupported, "オブジェクトは現在の地域別設定をサポートしていません。"},
    {kNamedArgNotFound, "名前付き引数が見つかりません。"},
    {kArgNotOptional, "引数は省略できません。"},
    {kWrongArgumentCount, "引数の数が一致していないか、不正なプロパティを指定しています。"},
    {kNotACollection,
     "Property Let プロシージャが定義されておらず、Property Get プロシージャからオブジェクトが返されませんでした。"},
    {kUnsupportedAutomationType, "変数が Visual Basic でサポートされていないオートメーションの型を使用しています。"},
    {kApplicationDefined, "アプリケーション定義またはオブジェクト定義のエラーです。"},
    {kCannotRead, "ファイルを読み込めません。"},

    {kErrorNumber, "エラー ({1})"},
    {kErrorLine, "エラー ({1}) {2}"},
    {kErrorReport, "エラー ({1})\r\n{2}"},

    {kLeftoversRemoved, "前回中断された変換が残したファイルを削除しました。\r\n{1}"},
    {kOutputIsInput,
     "出力ファイル名が入力ファイルと同じです。\r\n入力ファイルを上書きしないよう、別の出力ファイル名を指定してください。"},
    {kNoWorkingCopyName,
     "入力ファイルのフォルダーに作業用ファイルの空き名がありません。\r\n{1} から ({2}).txt まですべて使われています。"},
    {kReplaceQuestion,
     "ファイル名：{1}\r\n\r\n既存ファイルを削除し処理を続ける場合は[はい]をクリックしてください。\r\n"},
    {kSourceChangedWhileCopied,
     "'{1}' はコピーしている間に変更されました。ファイルへの書き込みが終わってから、もう一度変換してください。"},

    {kTooManyFields,
     "固定長のフィールドは 256 個までです（指定は {1} 個）。\r\nフィールド長の指定を見直してください。"},
    {kFieldLengthsTooLong,
     "固定長のフィールド長の合計は 32767 までです（指定の合計は {1}）。\r\nフィールド長の指定を見直してください。"},
    {kRowsShort, "開始行の指定は {1} 行ですが、挿入した空白行は {2} 行です。\r\n{3}"},
    {kDataReachesLastRow, "シートの最終行までデータがあるため、行を挿入できません。"},
    {kOnlyOneBlankRow, "データと空白行を合わせるとシートの {1} 行を超えるため、空白行は 1 行だけ挿入しました。"},
    {kSaveFailed, "Excel が起動中などの理由で、変換したファイルを保存できませんでした。\r\n{1}\r\n{2}"},
    {kSaveByHand, "テキストファイルとして開くので、「名前を付けて保存」をしてください。"},

    {kImportIncompleteXls, "「{1}」は、Excel 97-2003 ブックのシートに収まらないため、完全には読み込まれませんでした。"},
    {kImportIncompleteXlsx, "「{1}」は、Excel ブックのシートに収まらないため、完全には読み込まれませんでした。"},
    {kImportUndecodable, "「{1}」には、読み取れない文字がありました。"},
    {kRowsLeftOut, "・{1} 行を超えた {2} 行は読み込まれていません。"},
    {kFieldsLeftOut, "・{1} 列を超えた {2} 個のデータは読み込まれていません。"},
    {kCellsTruncated, "・32767 文字を超えた {1} 個のデータは、先頭の 32767 文字だけが読み込まれています。"},
    {kBytesReplaced, "・文字として読み取れない {1} バイトは「\uFFFD」に置き換えられています。"},
    {kTextFileNotFound,
     "'{1}' が見つかりません。ファイル名およびファイルの保存場所が正しいかどうかを確認してください。"},
    {kTextFileNotAccessible, "'{1}' にアクセスできません。({2})"},

    {kMethodFailed, "{1} クラスの {2} メソッドが失敗しました。{3}"},
    {kNoWorkbookOpen, "'{1}' メソッドは失敗しました: 開いているブックがありません。"},
    {kInsertPushesCellsOff, "ワークシートの外へセルを押し出すことになるため、挿入できません。"},
    {kInsertWouldLoseData, "データが失われないように、空白でないセルをワークシートの外へ押し出す挿入はできません。"},
    {kInsertShiftValues, "Shift には xlToRight (-4161) か xlDown (-4121) を指定してください。"},
    {kInsertWholeLinesOnly, "挿入できるのは、列 A の前の列全体と、行 1 の上の行全体だけです。"},
    {kAutoFitWholeLinesOnly, "列全体か行全体を指定してください。"},
    {kLastCellTypeOnly, "対応しているのは xlCellTypeLastCell (11) だけです。"},
    {kInvalidRangeAddress, "'Range' メソッドは失敗しました: セル範囲「{1}」が正しくありません。"},
    {kCellsOutsideSheet, "'Cells' プロパティは失敗しました: 行または列の番号がシートの範囲外です。"},
    {kDataTypeValues, "DataType には xlDelimited (1) か xlFixedWidth (2) を指定してください。"},
    {kTextQualifierValues,
     "TextQualifier には xlTextQualifierDoubleQuote (1) か xlTextQualifierNone (-4142) を指定してください。"},
    {kTextFormatOnly, "列のデータ形式には文字列 (xlTextFormat = 2) だけを指定できます。"},
    {kOneWorkbookAtATime, "開けるブックは一度に 1 つだけです。"},
    {kSplitOutsideSheet, "ウィンドウを分割する位置がシートの範囲外です。"},
    {kFreezeTopRowOnly, "ウィンドウ枠の固定は、先頭の 1 行だけに対応しています。"},
    {kInvalidSheetName,
     "シート名が正しくありません。シート名は 1 文字以上 31 文字以内で、コロン (:)、円記号 (\\)、"
     "スラッシュ (/)、疑問符 (?)、アスタリスク (*)、角かっこ ([ ])、制御文字を含まず、先頭と末尾が"
     "アポストロフィ (') でなく、\"History\" 以外の名前にしてください。"},

    {kXlsxWriterMissing,
     "このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、.xlsx "
     "のブックは作れません。出力ファイル名の拡張子を .xls にしてください。"},
    {kFormatNotSaved, "ファイル形式 {1} では保存できません。{2}"},
    {kFormatNeedsXlsxWriter,
     "このプログラムは Excel ブック (.xlsx) を書き出す機能を含めずにビルドされているため、ファイル形式 {1} "
     "では保存できません。{2}"},
    {kSavesXlsAndXlsx, "保存できるのは Excel 97-2003 ブック (-4143) と Excel ブック (51) だけです。"},
    {kSavesXlsOnly, "保存できるのは Excel 97-2003 ブック (-4143) だけです。"},
    {kUsedRangeTooLarge,
     "シートの使われている範囲が {1}のシート ({2} 行 × {3} 列) に収まらないため、ファイル形式 {4} "
     "では保存できません。"},
    {kXlsWorkbook, "Excel 97-2003 ブック"},
    {kXlsxWorkbook, "Excel ブック"},
    {kNoFileNameToSave, "保存するファイルの名前が指定されていません。"},
    {kSaveFolderNotFound, "保存先のフォルダー「{1}」が見つかりません。"},
    {kNameTakenByOther, "「{1}」には隠しファイルやフォルダーなど同じ名前のものが既にあるため、保存できません。"},
    {kReplaceNeedsAnswer,
     "この場所に「{1}」という名前のファイルが既にあります。DisplayAlerts が True のため置き換えてよいかの確認が"
     "必要ですが、答える人がいないので置き換えませんでした。"},
    {kSaveFolderNotWritable, "保存先のフォルダー「{1}」に書き込む権限がありません。"},
    {kNotSaved, "「{1}」に保存できませんでした（{2}）。"},
    {kNoMemory, "メモリが不足しています"},
    {kRecoveryCopyKept, "{1}変換したブックは「{2}」に保存してあります。"},
    {kFileSizeLimit, "ファイルのサイズが上限の 2 GB に達します。"},

    {kBookNeedsSheet, "ブックには少なくとも 1 つのシートが必要です。"},
    {kNoActiveSheet, "アクティブシートに指定されたシートがありません。"},
    {kSheetNameEmpty, "シート名を空白にすることはできません。"},
    {kSheetNameTooLong, "シート名「{1}」が {2} 文字を超えています。"},
    {kSheetNameForbiddenCharacters,
     "シート名「{1}」に、シート名に使用できない文字 (: \\ / ? * [ ] または制御文字) が含まれています。"},
    {kSheetNameApostrophe, "シート名「{1}」の先頭または末尾にアポストロフィ (') は使用できません。"},
    {kSheetNameTaken, "シート名「{1}」は既に別のシートで使われています (大文字と小文字は区別されません)。"},
    {kAutoFilterOutsideSheet, "シート「{1}」のオートフィルターの範囲が正しくありません。"},
    {kSelectionOutsideSheet, "シート「{1}」の選択されたセルがワークシートの範囲外です。"},
    {kColumnTooWide, "シート「{1}」に、幅が 255 文字を超える列があります。"},
    {kDefaultWidthTooWide, "シート「{1}」の標準の列幅が 255 文字を超えています。"},
    {kCellOutsideSheet, "シート「{1}」に、ワークシートの範囲外のセルがあります。"},
    {kMissingText, "存在しない文字列を参照しているセルがあります。"},
    {kCellTextTooLong, "セルの文字列が {1} 文字を超えています。"},
    {kTooManySheets, "シートが多すぎます。1 つのブックに保存できるシートは {1} 枚までです。"},
    {kTooManyFilteredSheets,
     "オートフィルターを設定したシートが多すぎます。1 つのブックでオートフィルターを設定できるシートは {1} 枚までです。"},
    {kXlsxNotWritten, "「{1}」に Excel ブックを書き込めませんでした（zip: {2}）。"},
    {kXlsxCellTooLong,
     "シート「{1}」のセル ({2} 行目) の文字列は、Excel ブックに書き込むと 32767 文字を超えるため、保存できません。"},

    {kOpenerExitCode, "{1} がファイルを開けませんでした（終了コード {2}）。"},
    {kOpenerSignal, "{1} がシグナル {2} で終了しました。"},
    {kOpenerNotStarted, "{1} を起動できませんでした（{2}）。"},

    {kSavedNoProgram, "ブックを保存しましたが、開くプログラムが見つかりません。\r\n{1}\r\n{2}"},
    {kSavedNotOpened, "ブックを保存しましたが、開けませんでした。\r\n{1}\r\n{2}"},
    {kCopySavedNoProgram, "ブックの控えを保存しましたが、開くプログラムが見つかりません。\r\n{1}\r\n{2}"},
    {kCopySavedNotOpened, "ブックの控えを保存しましたが、開けませんでした。\r\n{1}\r\n{2}"},
    {kNoProgramForExtension, "{1} ファイルを開くプログラムが設定されていません。"},
    {kNoProgramForType, "この種類のファイルを開くプログラムが設定されていません。"},

    {kDialogFolderNotFound, "フォルダーが見つかりません。\n{1}"},

    {kUnknownShortOption, "無効なオプションです -- '{1}'"},
    {kUnknownLongOption, "認識できないオプション '{1}' です"},
    {kAmbiguousOption, "オプション '{1}' は曖昧です"},
    {kMissingShortValue, "オプションには引数が必要です -- '{1}'"},
    {kMissingLongValue, "オプション '{1}' には引数が必要です"},
    {kUnexpectedValue, "オプション '{1}' は引数を取りません"},
    {kBadFormat, "--format の値 '{1}' は使えません。csv、tsv、fixed のどれかを指定してください"},
    {kBadFields, "--fields の値 '{1}' が正しくありません。1 から 32767 までの整数をコンマで区切って指定してください"},
    {kBadNumber, "{1} の値 '{2}' が正しくありません。-32768 から 32767 までの整数を指定してください"},
    {kFieldsWithoutFixed, "--fields は --format=fixed と一緒に指定してください"},
    {kFixedWithoutFields, "--format=fixed には --fields でフィールド長を指定してください"},
    {kNoInput, "INPUT が指定されていません"},
    {kSeveralInputsNeedOutputDir,
     "INPUT が複数のときは -o DIR で出力先のフォルダーを指定してください（OUTPUT は INPUT が 1 つのときだけ指定できます）"},
    {kStandardInputTwice, "標準入力 (-) は 1 回だけ読み込めます"},
    {kStandardInputNeedsOutput,
     "標準入力から作るブックの名前を OUTPUT に指定してください（標準出力に書き出すときは -）"},
    {kOpenStandardOutput, "標準出力に書き出すブックは --open で開けません"},
    {kSameWorkbookTwice, "2 つの INPUT から同じブック '{1}' ができてしまいます"},
    {kWorkbookToTerminal, "ブックは端末には書き出しません。標準出力をファイルかパイプにリダイレクトしてください"},
    {kTryHelp, "詳しくは 'gridmorph-convert --help' を実行してください。"},
    {kConverterHelp,
     "使い方: gridmorph-convert [OPTION]... INPUT [OUTPUT]\n"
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
     "それ以外は英語です。\n"},
    {kConverterVersion,
     "gridmorph-convert {1}.{2}\n"
     "Copyright (c) 2026 the gridmorph developers\n"
     "ライセンス: MIT\n"
     "これはフリーソフトウェアです。自由に変更し、再配布できます。\n"
     "法律で認められる範囲で、一切の保証はありません。\n"},

    {kExistingWorkbookKept, "「{1}」は既にあるため、そのままにしました（置き換えるには --force を指定してください）。"},
    {kInterrupted, "中断しました（シグナル {1}）。作りかけのファイルは削除しました。"},
    {kInterruptedAfterSaving,
     "中断しました（シグナル {1}）。ブックは保存してあります。残りの INPUT は変換していません。"},
    {kSavedWorkbookMissing, "保存したブック「{1}」が見つかりません。"},
    {kInputIsFolder, "フォルダーです。変換するファイルを指定してください。"},
    {kUnusualExtension,
     "「{1}」の拡張子は .xls でも .xlsx でもありませんが、Excel 97-2003 ブック (.xls) として保存しました。"},
    {kExcelNeeded,
     "--excel には Windows と Microsoft Excel が必要です（--excel を付けなければ組み込みのエンジンで変換します）。"},
    {kStandardOutputFailed, "標準出力に書き込めません。"},
    {kProgress, "{1}: {2}% 読み込み済み、{3} 行"},
};

// Because the table is constexpr, the compiler itself runs byIdentifier over the rows, and
// anything in that run that is not a constant expression stops the build instead of failing at run
// time. The finished table exists before any code of the program runs, so a static initializer in
// another source file can already fetch messages without depending on the order of initialization.
// The line has to stay below kJapanese, whose values the compiler needs at this point; a new
// message is a new row there and changes nothing here.
constexpr MessageTable kJapaneseTable = byIdentifier(kJapanese);

}  // namespace

// Hands out a reference to the one table, which has static storage, so a caller may keep the
// reference for as long as the program runs and nothing is copied or built on a call. This
// function is the way in from other source files: kJapanese and kJapaneseTable sit in the unnamed
// namespace and cannot be named outside this one.
const MessageTable& japaneseMessages() { return kJapaneseTable; }

}  // namespace gm
