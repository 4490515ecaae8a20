#include "app/qt/qt_program_control.h"

#include <QCoreApplication>

namespace gm::qt {

// QCoreApplication::exit leaves the nested loops too (a modal dialog's or
// message box's), not just the main one.
void QtProgramControl::endProgram() { QCoreApplication::exit(0); }

}  // namespace gm::qt
