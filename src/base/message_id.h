// The identifiers of the messages the program gives, one for each text of
// the catalog (base/messages_ja.cc, base/messages_en.cc), grouped by the
// part of the program that gives it. The comment after each is the
// message's holes: what {1}, {2} ... of its texts stand for.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gm {

enum class MessageId : uint16_t {
  // Forms that carry other messages or texts.
  kVerbatim,       // {1} a text with no identifier of ours (what another program said), as it came
  kLineAfterLine,  // {1} a message, {2} the message on the line after it
  kWithDetail,     // {1} a message, {2} what it is about
  kWithCause,      // {1} a message, {2} the file or operation, {3} the system's reason

  // The standard descriptions of the error numbers (base/error.h).
  kInvalidCall,
  kOverflow,
  kOutOfMemory,
  kSubscriptOutOfRange,
  kArrayLocked,
  kDivisionByZero,
  kUserInterrupt,
  kTypeMismatch,
  kInternalError,
  kFileNotFound,
  kFileAlreadyExists,
  kDiskFull,
  kPermissionDenied,
  kPathFileAccess,
  kPathNotFound,
  kCannotCreateObject,
  kNoAutomation,
  kUnknownMember,
  kAutomationError,
  kActionNotSupported,
  kNoNamedArgs,
  kLocaleNotSupported,
  kNamedArgNotFound,
  kArgNotOptional,
  kWrongArgumentCount,
  kNotACollection,
  kUnsupportedAutomationType,
  kApplicationDefined,
  kCannotRead,  // 70 for a file that was to be read

  // Errors as they are reported.
  kErrorNumber,  // {1} the number: a code the system has no text for
  kErrorLine,    // {1} the number, {2} its description, on one line
  kErrorReport,  // {1} the number, {2} its description, on the line after (ShowErrMsg)

  // The conversion command (app/conversion.cc).
  kLeftoversRemoved,  // {1} the files removed, one a line
  kOutputIsInput,
  kNoWorkingCopyName,         // {1} the first candidate, {2} the last number tried
  kReplaceQuestion,           // {1} the workbook that exists
  kSourceChangedWhileCopied,  // {1} the file

  // The export (export/text_to_excel.cc).
  kTooManyFields,        // {1} the number of fields given
  kFieldLengthsTooLong,  // {1} their sum
  kRowsShort,            // {1} blank rows asked for, {2} inserted, {3} why (the next two)
  kDataReachesLastRow,
  kOnlyOneBlankRow,  // {1} the sheet's rows
  kSaveFailed,       // {1} kSaveByHand, {2} the error (kErrorLine)
  kSaveByHand,

  // The engine's import (engine/import_warning.cc, engine/import/).
  kImportIncompleteXls,    // {1} the file's name
  kImportIncompleteXlsx,   // {1} the file's name
  kImportUndecodable,      // {1} the file's name
  kRowsLeftOut,            // {1} the sheet's rows, {2} records left out
  kFieldsLeftOut,          // {1} the sheet's columns, {2} fields left out
  kCellsTruncated,         // {1} cells cut
  kBytesReplaced,          // {1} bytes replaced
  kTextFileNotFound,       // {1} the file
  kTextFileNotAccessible,  // {1} the file, {2} the system's reason

  // The engine's objects: what a client's calls may meet.
  kMethodFailed,    // {1} the class, {2} the method, {3} why
  kNoWorkbookOpen,  // {1} the member
  kInsertPushesCellsOff,
  kInsertWouldLoseData,
  kInsertShiftValues,
  kInsertWholeLinesOnly,
  kAutoFitWholeLinesOnly,
  kLastCellTypeOnly,
  kInvalidRangeAddress,  // {1} the address
  kCellsOutsideSheet,
  kDataTypeValues,
  kTextQualifierValues,
  kTextFormatOnly,
  kOneWorkbookAtATime,
  kSplitOutsideSheet,
  kFreezeTopRowOnly,
  kInvalidSheetName,

  // The save (engine/save_as.cc, engine/embedded_excel.cc).
  kXlsxWriterMissing,
  kFormatNotSaved,         // {1} the file format, {2} the formats saved (the next two)
  kFormatNeedsXlsxWriter,  // {1} the file format, {2} the formats saved
  kSavesXlsAndXlsx,
  kSavesXlsOnly,
  kUsedRangeTooLarge,  // {1} the format's name (the next two), {2} rows, {3} columns, {4} the file format
  kXlsWorkbook,
  kXlsxWorkbook,
  kNoFileNameToSave,
  kSaveFolderNotFound,     // {1} the folder
  kNameTakenByOther,       // {1} the path
  kReplaceNeedsAnswer,     // {1} the path
  kSaveFolderNotWritable,  // {1} the folder
  kNotSaved,               // {1} the path, {2} why
  kNoMemory,               // (worded to stand inside another message)
  kRecoveryCopyKept,       // {1} the refusal, {2} the copy
  kFileSizeLimit,

  // The workbook's limits, as the writers check them (model/validate.cc,
  // xls/, xlsx/).
  kBookNeedsSheet,
  kNoActiveSheet,
  kSheetNameEmpty,
  kSheetNameTooLong,              // {1} the name, {2} the most characters
  kSheetNameForbiddenCharacters,  // {1} the name
  kSheetNameApostrophe,           // {1} the name
  kSheetNameTaken,                // {1} the name
  kAutoFilterOutsideSheet,        // {1} the sheet
  kSelectionOutsideSheet,         // {1} the sheet
  kColumnTooWide,                 // {1} the sheet
  kDefaultWidthTooWide,           // {1} the sheet
  kCellOutsideSheet,              // {1} the sheet
  kMissingText,
  kCellTextTooLong,        // {1} the most characters
  kTooManySheets,          // {1} the most sheets
  kTooManyFilteredSheets,  // {1} the most sheets with an autofilter
  kXlsxNotWritten,         // {1} the path, {2} the zip library's code
  kXlsxCellTooLong,        // {1} the sheet, {2} the row

  // The platform (platform/).
  kOpenerExitCode,    // {1} the program, {2} its exit code
  kOpenerSignal,      // {1} the program, {2} the signal
  kOpenerNotStarted,  // {1} the program, {2} the system's reason

  // The workbook handed to the desktop (engine/open_failure_text.cc).
  kSavedNoProgram,         // {1} the path, {2} why (the last two)
  kSavedNotOpened,         // {1} the path, {2} the opener's reason
  kCopySavedNoProgram,     // {1} the path, {2} why
  kCopySavedNotOpened,     // {1} the path, {2} the opener's reason
  kNoProgramForExtension,  // {1} the extension
  kNoProgramForType,

  // The desktop program's file dialog (app/qt/).
  kDialogFolderNotFound,  // {1} the folder

  // The converter's command line (cli/).
  kUnknownShortOption,  // {1} the option's letter
  kUnknownLongOption,   // {1} the option
  kAmbiguousOption,     // {1} the option
  kMissingShortValue,   // {1} the option's letter
  kMissingLongValue,    // {1} the option
  kUnexpectedValue,     // {1} the option
  kBadFormat,           // {1} the value
  kBadFields,           // {1} the value
  kBadNumber,           // {1} the option, {2} the value
  kFieldsWithoutFixed,
  kFixedWithoutFields,
  kNoInput,
  kSeveralInputsNeedOutputDir,
  kStandardInputTwice,
  kStandardInputNeedsOutput,
  kOpenStandardOutput,
  kSameWorkbookTwice,  // {1} the workbook
  kWorkbookToTerminal,
  kTryHelp,
  kConverterHelp,
  kConverterVersion,  // {1} the major version, {2} the minor one

  // The converter's lines about a conversion (cli/converter.cc).
  kExistingWorkbookKept,    // {1} the workbook
  kInterrupted,             // {1} the signal
  kInterruptedAfterSaving,  // {1} the signal
  kSavedWorkbookMissing,    // {1} the workbook
  kInputIsFolder,
  kUnusualExtension,  // {1} the workbook
  kExcelNeeded,
  kStandardOutputFailed,
  kProgress,  // {1} the file's name, {2} percent read, {3} rows

  kEnd  // not a message: how many there are
};

inline constexpr size_t kMessageCount = static_cast<size_t>(MessageId::kEnd);

}  // namespace gm
