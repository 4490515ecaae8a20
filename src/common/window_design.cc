/*
 * Defines the dialog font as constant data.
 */
#include "common/window_design.h"

namespace gm::design {
namespace {

// Must outlive kDialogFont, whose span only points at this array.
constexpr std::string_view kDialogFaces[] = {"MS UI Gothic", "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic",
                                             "IPAGothic"};

}  // namespace

const FontDesign kDialogFont{kDialogFaces, 9, 128, false};

}  // namespace gm::design
