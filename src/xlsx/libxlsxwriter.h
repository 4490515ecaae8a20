// The functions of libxlsxwriter that the writer calls, found when the first
// .xlsx workbook is saved rather than when the program starts: a run that
// writes .xls never loads the library, nor OpenSSL's libcrypto that it
// loads in turn (1.7 MB of memory and the time to relocate it).
//
//   const XlsxWriterLibrary& lxw = xlsxWriterLibrary();
//   lxw_workbook* book = lxw.workbook_new_opt(path, &options);
#pragma once

#include <xlsxwriter.h>

namespace gm::xlsx {

#define GM_XLSXWRITER_FUNCTIONS(X) \
  X(workbook_new_opt)              \
  X(workbook_add_worksheet)        \
  X(workbook_add_format)           \
  X(workbook_close)                \
  X(lxw_workbook_free)             \
  X(format_set_num_format_index)   \
  X(format_set_font_name)          \
  X(format_set_font_size)          \
  X(format_set_font_family)        \
  X(worksheet_activate)            \
  X(worksheet_set_column_pixels)   \
  X(worksheet_freeze_panes)        \
  X(worksheet_set_selection)       \
  X(worksheet_autofilter)          \
  X(worksheet_write_string)        \
  X(lxw_strerror)

// One member per function, named and typed as the function is.
struct XlsxWriterLibrary {
#define GM_XLSXWRITER_MEMBER(name) decltype(&::name) name = nullptr;
  GM_XLSXWRITER_FUNCTIONS(GM_XLSXWRITER_MEMBER)
#undef GM_XLSXWRITER_MEMBER
};

// Loads the library on the first call and keeps it for the rest of the run.
// Throws gm::Error 1004 saying so when the library or one of the functions
// is not there (the next call tries again).
const XlsxWriterLibrary& xlsxWriterLibrary();

}  // namespace gm::xlsx
