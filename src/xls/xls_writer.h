// Writes a workbook model as an Excel 97-2003 file (.xls): BIFF8 records in
// a compound file. writeWorkbook builds the whole workbook stream in memory
// first (it is about the size of the file), so a model the format cannot
// hold is refused before a single byte reaches the sink; saving to a file
// (atomic_save.h) writes the stream out while it is built instead.
//
//   gm::xls::StringSink sink;
//   gm::xls::writeWorkbook(workbook, sink);   // sink.bytes is the file
#pragma once

#include "model/workbook.h"
#include "xls/byte_buffer.h"
#include "xls/byte_sink.h"
#include "xls/sst.h"

namespace gm::xls {

inline constexpr size_t kMaxSheets = 4096;
inline constexpr size_t kMaxFilteredSheets = 1000;

// Throws gm::Error (1004, with a description in Japanese saying what is
// wrong, for the user's eyes) when the model breaks a limit of the format:
// more than kMaxSheets sheets (kMaxFilteredSheets with an autofilter), or
// one of model::validateSheets's for the .xls sheet (model/validate.h).
//
// `sst`, when given, receives the string table's plan whenever the cells
// use the model's strings in order of first use (what an import makes),
// which the checks find out on their way over the cells; otherwise it is
// left as it was.
void validateWorkbook(const model::Workbook& workbook, SstPlan* sst = nullptr);

// The "Workbook" stream: globals, then each sheet. Validates first.
ByteBuffer buildWorkbookStream(const model::Workbook& workbook);

// Writes the stream of a validated model into `b` (which may write through
// to a file, see ByteBuffer::spillTo); refuses, once it is written, a stream
// whose file would reach 2 GB. `sst`: the plan validateWorkbook gave, or
// null to make it here.
void writeWorkbookStream(const model::Workbook& workbook, ByteBuffer& b, const SstPlan* sst = nullptr);

// Throws gm::Error (1004) when a stream of `streamBytes` bytes makes a file
// of 2 GB or more (a version-3 compound file's offsets are 32-bit).
void validateStreamSize(uint64_t streamBytes);

// The complete .xls file.
void writeWorkbook(const model::Workbook& workbook, ByteSink& sink);

}  // namespace gm::xls
