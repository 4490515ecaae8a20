#include "editor/dlg_edit_design.h"

#include "editor/dlg_edit.h"

namespace gm {
namespace {

using design::Alignment;
using design::ControlDesign;
using design::ControlKind;
using design::FontDesign;

// "ＭＳ 明朝" where it exists; IPA明朝 is as fixed-pitch, with full-width
// characters two half-width ones wide, so the ruler still lines up.
constexpr std::string_view kMinchoFaces[] = {"ＭＳ 明朝", "MS Mincho", "IPAMincho"};
constexpr std::string_view kPGothicFaces[] = {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"};
constexpr FontDesign kRecordFont{kMinchoFaces, 9, 128, true};
constexpr FontDesign kLengthsFont{kPGothicFaces, 9.75, 128, false};

// The example: a ruler and a sample record, 21 half-width positions each,
// and the lengths that cut the record into "0123", "東京都    ", "ABCDE",
// "00".
constexpr std::string_view kSampleRecord = "-----+----+----+----+\r\n0123東京都    ABCDE00\r\n";
constexpr std::string_view kSampleLengths = " 4\r\n10\r\n 5\r\n 2\r\n";

// clang-format off
constexpr ControlDesign kControls[] = {
    {.name = "txtLen", .kind = ControlKind::TextBox, .parent = "", .rect = {60, 60, 1035, 6735},
     .caption = "", .multiLine = true, .verticalScrollBar = true, .alignment = Alignment::Right},
    // Not the default button: Enter in txtLen makes a new line.
    {.name = "OKButton", .kind = ControlKind::Button, .parent = "", .rect = {2160, 6420, 1215, 375},
     .caption = "OK"},
    {.name = "Label1", .kind = ControlKind::Label, .parent = "", .rect = {1200, 120, 2160, 180},
     .caption = "フィールド長（半角文字数）を", .sizedToText = true},
    {.name = "Label2", .kind = ControlKind::Label, .parent = "", .rect = {1200, 420, 1875, 180},
     .caption = "1行に1つずつ入力します", .sizedToText = true},
    {.name = "Label3", .kind = ControlKind::Label, .parent = "", .rect = {1200, 720, 2085, 180},
     .caption = "※全角1文字なら「2」を入力", .sizedToText = true},
    // Never visible and without an action.
    {.name = "Command1", .kind = ControlKind::Button, .parent = "", .rect = {2160, 5940, 1215, 375},
     .caption = "キャンセル", .visible = false},
    {.name = "Text1", .kind = ControlKind::TextBox, .parent = "", .rect = {1200, 1080, 2235, 735},
     .caption = kSampleRecord, .multiLine = true, .readOnly = true, .alignment = Alignment::Left,
     .font = &kRecordFont},
    {.name = "Text2", .kind = ControlKind::TextBox, .parent = "", .rect = {1620, 1980, 735, 1155},
     .caption = kSampleLengths, .multiLine = true, .readOnly = true, .alignment = Alignment::Right,
     .font = &kLengthsFont},
    {.name = "Label4", .kind = ControlKind::Label, .parent = "", .rect = {1260, 1980, 270, 180},
     .caption = "例）", .sizedToText = true},
};
// clang-format on

}  // namespace

const design::WindowDesign& dlgEditDesign() {
  static const design::WindowDesign window{
      .name = "dlgEdit",
      .caption = dlgEdit::kCaption,
      .clientWidth = 3540,
      .clientHeight = 6840,
      .showInTaskbar = false,
      .font = design::kDialogFont,
      .controls = kControls,
  };
  return window;
}

}  // namespace gm
