// The field-length dialog dlgEdit as designed: caption, client size, every
// control in tab order with its texts (the example's ruler, sample record
// and lengths among them) and the example's own fonts
// (common/window_design.h).
#pragma once

#include "common/window_design.h"

namespace gm {

const design::WindowDesign& dlgEditDesign();

}  // namespace gm
