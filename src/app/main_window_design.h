// The main window frmMain as designed: its caption, client size and every
// control in tab order (common/window_design.h). Control arrays are named
// with their index: txtFile_0, txtFile_1, cmdRef_0, optType_2, Label1_1.
#pragma once

#include "common/window_design.h"

namespace gm {

const design::WindowDesign& mainWindowDesign();

}  // namespace gm
