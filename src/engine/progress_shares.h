// The parts of a conversion's progress as the engine shows it
// (common/progress.h): the import, then the save, each about its share of
// the time on a full sheet (bench/app/window_gaps times both). An .xls save
// takes about a third of what the import takes; an .xlsx save, which zips
// the sheet's XML, most of the whole.
#pragma once

#include "engine/book_format.h"

namespace gm::engine {

// Where the import's part ends and the save's begins, 0 to 1.
inline double importShareOf(BookFormat format) { return format == BookFormat::kXlsx ? 0.1 : 0.7; }

}  // namespace gm::engine
