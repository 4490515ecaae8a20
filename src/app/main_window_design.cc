/*
 * Lays out the main window as a constant table with one row for each control and hands it out
 * together with the window's own caption and size. MainWindow's constructor walks the rows in
 * order: it looks up a row's parent among the controls already made and links the tab stops in the
 * same sequence. A frame's row must therefore come before those of its children, and moving a row
 * can move its tab stop; txtRow and txtCol, for instance, follow cmdExit although they sit inside
 * Frame2. The names are lookup keys there, so renaming a row means changing that constructor too.
 */
#include "app/main_window_design.h"

#include "app/frm_main.h"

namespace gm {
namespace {

using design::ControlDesign;
using design::ControlKind;

// clang-format off
constexpr ControlDesign kControls[] = {
    {.name = "Label1_0", .kind = ControlKind::Label, .parent = "", .rect = {120, 180, 1155, 180},
     .caption = "入力ファイル名", .sizedToText = true},
    {.name = "txtFile_0", .kind = ControlKind::TextBox, .parent = "", .rect = {1440, 120, 5055, 315},
     .caption = "", .acceptsFiles = true},
    {.name = "cmdRef_0", .kind = ControlKind::Button, .parent = "", .rect = {6540, 120, 735, 315},
     .caption = "参照..."},
    {.name = "Label1_1", .kind = ControlKind::Label, .parent = "", .rect = {120, 540, 1155, 180},
     .caption = "出力ファイル名", .sizedToText = true},
    {.name = "txtFile_1", .kind = ControlKind::TextBox, .parent = "", .rect = {1440, 480, 5055, 315},
     .caption = "", .acceptsFiles = true},
    {.name = "cmdRef_1", .kind = ControlKind::Button, .parent = "", .rect = {6540, 480, 735, 315},
     .caption = "参照..."},
    {.name = "Frame3", .kind = ControlKind::Frame, .parent = "", .rect = {120, 1020, 3315, 1515},
     .caption = "元のデータの形式"},
    // One group: selecting one clears the other two.
    {.name = "optType_0", .kind = ControlKind::OptionButton, .parent = "Frame3", .rect = {180, 300, 2775, 315},
     .caption = "カンマ区切り（CSV）", .checked = true},
    {.name = "optType_1", .kind = ControlKind::OptionButton, .parent = "Frame3", .rect = {180, 660, 1275, 315},
     .caption = "タブ区切り"},
    {.name = "optType_2", .kind = ControlKind::OptionButton, .parent = "Frame3", .rect = {180, 1020, 915, 315},
     .caption = "固定長"},
    {.name = "cmdEdit", .kind = ControlKind::Button, .parent = "Frame3", .rect = {1260, 1020, 1695, 315},
     .caption = "フィールド長編集...", .enabled = false},
    {.name = "Frame2", .kind = ControlKind::Frame, .parent = "", .rect = {3660, 1020, 3075, 2235},
     .caption = "Excel シートの設定"},
    {.name = "chkAutoFit", .kind = ControlKind::CheckBox, .parent = "Frame2", .rect = {240, 300, 2175, 315},
     .caption = "列幅を自動調整する", .checked = true, .threeState = true},
    {.name = "chkAutoFilter", .kind = ControlKind::CheckBox, .parent = "Frame2", .rect = {240, 660, 2295, 315},
     .caption = "オートフィルタを設定する", .checked = true, .threeState = true},
    {.name = "chkFreezePanes", .kind = ControlKind::CheckBox, .parent = "Frame2", .rect = {240, 1020, 2595, 315},
     .caption = "１行目を非スクロールにする", .checked = true, .threeState = true},
    {.name = "cmdExcel", .kind = ControlKind::Button, .parent = "", .rect = {3660, 3360, 1455, 375},
     .caption = "Excel で表示"},
    {.name = "cmdExit", .kind = ControlKind::Button, .parent = "", .rect = {5280, 3360, 1455, 375},
     .caption = "終了(&X)"},
    {.name = "Label2", .kind = ControlKind::Label, .parent = "Frame2", .rect = {240, 1440, 540, 180},
     .caption = "開始行", .sizedToText = true},
    {.name = "Label3", .kind = ControlKind::Label, .parent = "Frame2", .rect = {240, 1800, 540, 180},
     .caption = "開始列", .sizedToText = true},
    {.name = "txtRow", .kind = ControlKind::TextBox, .parent = "Frame2", .rect = {960, 1425, 615, 270},
     .caption = "0"},
    {.name = "txtCol", .kind = ControlKind::TextBox, .parent = "Frame2", .rect = {960, 1800, 615, 270},
     .caption = "0"},
};
// clang-format on

}  // namespace

// Builds the description on the first call and returns the same constant object afterwards, so
// callers may keep the reference. The caption is taken from frmMain, which keeps the presenter and
// the window on one string.
const design::WindowDesign& mainWindowDesign() {
  // Sizes are in twips, 1440 to the inch: at 96 dpi, 15 to a pixel, the client area is 492 by 256
  // pixels. Enlarge it when a control moves outward: cmdRef_0 ends at 6540 + 735 = 7275 of 7380,
  // and cmdExit at 3360 + 375 = 3735 of 3840.
  static const design::WindowDesign window{
      .name = "frmMain",
      .caption = frmMain::kDesignCaption,
      .clientWidth = 7380,
      .clientHeight = 3840,
      .showInTaskbar = true,
      .font = design::kDialogFont,
      .controls = kControls,
  };
  return window;
}

}  // namespace gm
