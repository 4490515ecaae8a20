// The detail columns of Qt's own file dialog wide enough for their texts.
// Qt sizes the size, type and date columns from English samples ("128.88
// GB", "mp3Folder", "10/29/81 02:02PM"), which cut what the Japanese locale
// shows there ("470.83 KiB", "CSV ドキュメント", "2025/11/28 18:45"), and
// the dialog itself to its layout's hint, too narrow for wider columns.
#pragma once

#include <QFileDialog>

namespace gm::qt {

// Widens `dialog`'s size, type and date columns to the texts that the
// program's own files show there (CSV, TSV and text files, .xls and .xlsx
// workbooks; a size of four digits and a date, as the system's locale
// writes them), its sidebar to its places' names, and the dialog, not yet
// shown, so that all of them fit beside the name column. Each folder that
// the dialog reads widens the columns again to the texts it lists. Columns
// only grow: a width that the user gave a column (Qt keeps it for the next
// dialog) stays when it is wide enough. Without Qt's widgets (a native
// dialog) nothing changes.
void fitFileDialogColumns(QFileDialog& dialog);

}  // namespace gm::qt
