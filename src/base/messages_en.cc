// The English texts, for the converter in an English locale. A word that
// agrees with a number is written "{n|singular|plural}".
#include "base/message_tables.h"

namespace gm {
namespace {

using enum MessageId;

// Entries may stand in any order, since byIdentifier() places each by its id. A text's highest
// hole must match the Japanese one, because Message's constructor counts arguments against that
// table. The singular needs a number argument equal to 1; a string "1" takes the plural. So
// kRowsShort with 1 and 0 begins "1 blank row was asked for above the data, but 0 were inserted."
// render() reads every pair of braces as a hole and drops one it cannot match to an argument, so
// literal braces cannot be written here.
constexpr MessageText kEnglish[] = {
    {kVerbatim, "{1}"},
    {kLineAfterLine, "{1}\r\n{2}"},
    {kWithDetail, "{1} ({2})"},
    {kWithCause, "{1} ({2}: {3})"},

    {kInvalidCall, "Invalid procedure call or argument."},
    {kOverflow, "Overflow."},
    {kOutOfMemory, "Out of memory."},
    {kSubscriptOutOfRange, "Subscript out of range."},
    {kArrayLocked, "This array is fixed or temporarily locked."},
    {kDivisionByZero, "Division by zero."},
    {kUserInterrupt, "Interrupted by the user."},
    {kTypeMismatch, "Type mismatch."},
    {kInternalError, "Internal error."},
    {kFileNotFound, "File not found."},
    {kFileAlreadyExists, "A file of that name exists already."},
    {kDiskFull, "Not enough free disk space."},
    {kPermissionDenied, "Cannot write."},
    {kPathFileAccess, "Invalid path or file access."},
    {kPathNotFound, "Path not found."},
    {kCannotCreateObject, "The ActiveX component cannot create the object."},
    {kNoAutomation, "The class does not support Automation or the expected interface."},
    {kUnknownMember, "The object does not support this property or method."},
    {kAutomationError, "Automation error."},
    {kActionNotSupported, "The object does not support this action."},
    {kNoNamedArgs, "The object does not support named arguments."},
    {kLocaleNotSupported, "The object does not support the current locale setting."},
    {kNamedArgNotFound, "Named argument not found."},
    {kArgNotOptional, "Argument not optional."},
    {kWrongArgumentCount, "Wrong number of arguments or invalid property."},
    {kNotACollection, "Property let procedure not defined and property get procedure did not return an object."},
    {kUnsupportedAutomationType, "Variable uses an Automation type not supported in Visual Basic."},
    {kApplicationDefined, "Application-defined or object-defined error."},
    {kCannotRead, "Cannot read the file."},

    {kErrorNumber, "Error ({1})"},
    {kErrorLine, "Error ({1}) {2}"},
    {kErrorReport, "Error ({1})\r\n{2}"},

    {kLeftoversRemoved, "Removed what stopped conversions had left behind:\r\n{1}"},
    {kOutputIsInput,
     "The output file is the input file.\r\nName another output file, so that the input is not overwritten."},
    {kNoWorkingCopyName,
     "The input file's folder has no free name for the working copy.\r\n{1} to ({2}).txt are all taken."},
    {kReplaceQuestion, "File name: {1}\r\n\r\nClick [Yes] to delete the existing file and go on.\r\n"},
    {kSourceChangedWhileCopied,
     "'{1}' changed while it was copied. Convert it again once it has been written completely."},

    {kTooManyFields, "At most 256 fixed-length fields are allowed ({1} given).\r\nCheck the field lengths."},
    {kFieldLengthsTooLong,
     "The fixed field lengths may add up to 32767 at most (they add up to {1}).\r\nCheck the field lengths."},
    {kRowsShort, "{1} blank {1|row|rows} {1|was|were} asked for above the data, but {2} {2|was|were} inserted.\r\n{3}"},
    {kDataReachesLastRow, "The data reaches the sheet's last row, so no rows can be inserted."},
    {kOnlyOneBlankRow,
     "The data and the blank rows together would pass the sheet's {1} rows, so only 1 blank row was inserted."},
    {kSaveFailed,
     "The converted workbook could not be saved (Excel may be running, or for another reason).\r\n{1}\r\n{2}"},
    {kSaveByHand, "It stays open as a text file: save it with \"Save As\"."},

    {kImportIncompleteXls, "'{1}' does not fit on an Excel 97-2003 sheet and was not read completely:"},
    {kImportIncompleteXlsx, "'{1}' does not fit on an Excel workbook's sheet and was not read completely:"},
    {kImportUndecodable, "'{1}' holds characters that could not be read:"},
    {kRowsLeftOut, "- {2} {2|row|rows} past row {1} {2|was|were} left out."},
    {kFieldsLeftOut, "- {2} {2|value|values} past column {1} {2|was|were} left out."},
    {kCellsTruncated,
     "- {1} {1|value|values} longer than 32767 characters {1|was|were} cut to {1|its|their} first 32767."},
    {kBytesReplaced,
     "- {1} {1|byte|bytes} that {1|is|are} no {1|character|characters} {1|was|were} replaced by \"\uFFFD\"."},
    {kTextFileNotFound, "'{1}' was not found. Check the file's name and its folder."},
    {kTextFileNotAccessible, "'{1}' cannot be accessed. ({2})"},

    {kMethodFailed, "The {2} method of the {1} class failed. {3}"},
    {kNoWorkbookOpen, "The '{1}' method failed: no workbook is open."},
    {kInsertPushesCellsOff, "Nothing can be inserted: it would push cells off the worksheet."},
    {kInsertWouldLoseData,
     "Nothing is inserted that would push non-empty cells off the worksheet, so that no data is lost."},
    {kInsertShiftValues, "Shift takes xlToRight (-4161) or xlDown (-4121)."},
    {kInsertWholeLinesOnly, "Only whole columns before column A and whole rows above row 1 can be inserted."},
    {kAutoFitWholeLinesOnly, "Give whole columns or whole rows."},
    {kLastCellTypeOnly, "Only xlCellTypeLastCell (11) is supported."},
    {kInvalidRangeAddress, "The 'Range' method failed: the range '{1}' is not valid."},
    {kCellsOutsideSheet, "The 'Cells' property failed: the row or column number lies outside the sheet."},
    {kDataTypeValues, "DataType takes xlDelimited (1) or xlFixedWidth (2)."},
    {kTextQualifierValues, "TextQualifier takes xlTextQualifierDoubleQuote (1) or xlTextQualifierNone (-4142)."},
    {kTextFormatOnly, "The columns' data format can only be text (xlTextFormat = 2)."},
    {kOneWorkbookAtATime, "Only one workbook can be open at a time."},
    {kSplitOutsideSheet, "The window's split lies outside the sheet."},
    {kFreezeTopRowOnly, "Only the first row can be frozen."},
    {kInvalidSheetName,
     "The sheet name is not valid. A sheet name has 1 to 31 characters, holds no colon (:), backslash (\\), "
     "slash (/), question mark (?), asterisk (*), brackets ([ ]) or control character, neither starts nor ends "
     "with an apostrophe (') and is not \"History\"."},

    {kXlsxWriterMissing,
     "This program was built without the Excel workbook (.xlsx) writer, so it cannot make .xlsx workbooks. Give "
     "the output the extension .xls."},
    {kFormatNotSaved, "It cannot save in file format {1}. {2}"},
    {kFormatNeedsXlsxWriter,
     "This program was built without the Excel workbook (.xlsx) writer, so it cannot save in file format {1}. {2}"},
    {kSavesXlsAndXlsx, "It saves Excel 97-2003 workbooks (-4143) and Excel workbooks (51) only."},
    {kSavesXlsOnly, "It saves Excel 97-2003 workbooks (-4143) only."},
    {kUsedRangeTooLarge,
     "The sheet's used range does not fit on a sheet of {1} ({2} rows x {3} columns), so it cannot be saved in "
     "file format {4}."},
    {kXlsWorkbook, "an Excel 97-2003 workbook"},
    {kXlsxWorkbook, "an Excel workbook"},
    {kNoFileNameToSave, "No file name to save to was given."},
    {kSaveFolderNotFound, "The folder '{1}' to save in was not found."},
    {kNameTakenByOther, "'{1}' cannot be saved: a hidden file, a folder or the like has that name already."},
    {kReplaceNeedsAnswer,
     "A file named '{1}' exists already in this place. With DisplayAlerts True, replacing it needs an answer, "
     "but no one is there to give it, so it was not replaced."},
    {kSaveFolderNotWritable, "No permission to write in the folder '{1}'."},
    {kNotSaved, "'{1}' could not be saved ({2})."},
    {kNoMemory, "out of memory"},
    {kRecoveryCopyKept, "{1} The converted workbook was saved as '{2}'."},
    {kFileSizeLimit, "The file would reach the size limit of 2 GB."},

    {kBookNeedsSheet, "A workbook needs at least one sheet."},
    {kNoActiveSheet, "The sheet given as the active one does not exist."},
    {kSheetNameEmpty, "A sheet name cannot be blank."},
    {kSheetNameTooLong, "The sheet name '{1}' is longer than {2} characters."},
    {kSheetNameForbiddenCharacters,
     "The sheet name '{1}' holds a character that no sheet name may hold (: \\ / ? * [ ] or a control character)."},
    {kSheetNameApostrophe, "The sheet name '{1}' cannot begin or end with an apostrophe (')."},
    {kSheetNameTaken, "The sheet name '{1}' is another sheet's already (letter case aside)."},
    {kAutoFilterOutsideSheet, "The autofilter's range on the sheet '{1}' is not valid."},
    {kSelectionOutsideSheet, "The selected cell of the sheet '{1}' lies outside the worksheet."},
    {kColumnTooWide, "The sheet '{1}' has a column wider than 255 characters."},
    {kDefaultWidthTooWide, "The standard column width of the sheet '{1}' is more than 255 characters."},
    {kCellOutsideSheet, "The sheet '{1}' has a cell outside the worksheet."},
    {kMissingText, "A cell refers to a text that does not exist."},
    {kCellTextTooLong, "A cell's text is longer than {1} characters."},
    {kTooManySheets, "Too many sheets: a workbook can hold {1} sheets at most."},
    {kTooManyFilteredSheets, "Too many sheets with an autofilter: a workbook can hold {1} of them at most."},
    {kXlsxNotWritten, "The Excel workbook '{1}' could not be written (zip: {2})."},
    {kXlsxCellTooLong,
     "A cell's text on the sheet '{1}' (row {2}) would pass 32767 characters in an Excel workbook, so it cannot be "
     "saved."},

    {kOpenerExitCode, "{1} could not open the file (exit code {2})."},
    {kOpenerSignal, "{1} ended on signal {2}."},
    {kOpenerNotStarted, "{1} could not be started ({2})."},

    {kSavedNoProgram, "The workbook was saved, but no program opens it:\r\n{1}\r\n{2}"},
    {kSavedNotOpened, "The workbook was saved, but it could not be opened:\r\n{1}\r\n{2}"},
    {kCopySavedNoProgram, "A copy of the workbook was saved, but no program opens it:\r\n{1}\r\n{2}"},
    {kCopySavedNotOpened, "A copy of the workbook was saved, but it could not be opened:\r\n{1}\r\n{2}"},
    {kNoProgramForExtension, "No program is set for {1} files."},
    {kNoProgramForType, "No program is set for files of this type."},

    {kDialogFolderNotFound, "The folder was not found.\n{1}"},

    {kUnknownShortOption, "invalid option -- '{1}'"},
    {kUnknownLongOption, "unrecognized option '{1}'"},
    {kAmbiguousOption, "option '{1}' is ambiguous"},
    {kMissingShortValue, "option requires an argument -- '{1}'"},
    {kMissingLongValue, "option '{1}' requires an argument"},
    {kUnexpectedValue, "option '{1}' doesn't allow an argument"},
    {kBadFormat, "invalid --format '{1}': use csv, tsv or fixed"},
    {kBadFields, "invalid --fields '{1}': give whole numbers from 1 to 32767, separated by commas"},
    {kBadNumber, "invalid {1} '{2}': give a whole number from -32768 to 32767"},
    {kFieldsWithoutFixed, "--fields goes with --format=fixed"},
    {kFixedWithoutFields, "--format=fixed needs the field lengths in --fields"},
    {kNoInput, "missing INPUT"},
    {kSeveralInputsNeedOutputDir, "several INPUTs need -o DIR (OUTPUT goes with one INPUT only)"},
    {kStandardInputTwice, "standard input (-) can be read only once"},
    {kStandardInputNeedsOutput, "the workbook made from standard input needs OUTPUT (- for standard output)"},
    {kOpenStandardOutput, "--open cannot open a workbook written to standard output"},
    {kSameWorkbookTwice, "two INPUTs would make the same workbook '{1}'"},
    {kWorkbookToTerminal, "the workbook is not written to a terminal: redirect standard output to a file or a pipe"},
    {kTryHelp, "Try 'gridmorph-convert --help'."},
    {kConverterHelp,
     "Usage: gridmorph-convert [OPTION]... INPUT [OUTPUT]\n"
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
     "in Japanese when LC_ALL, LC_MESSAGES or LANG names Japanese, else in English.\n"},
    {kConverterVersion,
     "gridmorph-convert {1}.{2}\n"
     "Copyright (c) 2026 the gridmorph developers\n"
     "License MIT.\n"
     "This is free software: you are free to change and redistribute it.\n"
     "There is NO WARRANTY, to the extent permitted by law.\n"},

    {kExistingWorkbookKept, "'{1}' exists already and was left as it is (use --force to replace it)"},
    {kInterrupted, "interrupted (signal {1}); the files being made were removed"},
    {kInterruptedAfterSaving,
     "interrupted (signal {1}) once the workbook was saved; the INPUTs after it were not converted"},
    {kSavedWorkbookMissing, "the saved workbook '{1}' is not there"},
    {kInputIsFolder, "is a folder, not a file"},
    {kUnusualExtension,
     "'{1}' ends in neither .xls nor .xlsx; an Excel 97-2003 workbook (.xls) was saved under that name"},
    {kExcelNeeded, "--excel needs Microsoft Excel on Windows (without --excel the built-in engine converts)"},
    {kStandardOutputFailed, "cannot write to standard output"},
    {kProgress, "{1}: {2}% read, {3} {3|row|rows}"},
};

// Being constexpr, the table is laid out at build time, and that is what turns the throw in
// byIdentifier() into a build error when a text is listed twice. An identifier with no text does
// not stop the build: its slot stays an empty view and render() gives an empty string for it. The
// views point at string literals, which last as long as the program.
constexpr MessageTable kEnglishTable = byIdentifier(kEnglish);

}  // namespace

// Reached through messageText(), which checks the identifier against the table's size before
// indexing; code that indexes the table directly must do so itself, as kEnd lies one past the last
// slot. The table is constant data, so it can be read even while other static objects are still
// being initialised, and the reference stays valid throughout.
const MessageTable& englishMessages() { return kEnglishTable; }

}  // namespace gm
