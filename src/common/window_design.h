// A window's design as data, the same for every toolkit that builds it:
// each control's kind, name, caption, place and size in twips, the frame
// that holds it, its tab order (the table's order) and its styles, and the
// fonts the design names. The Qt and the Win32 windows are both made from
// these tables, so there is one layout.
//
// Twips are 1/1440 inch: 15 twips are one pixel at 96 dots per inch.
// Captions are UTF-8; an "&" marks the access key, as in "終了(&X)". Text
// boxes' texts separate their lines with CR LF.
#pragma once

#include <cmath>
#include <span>
#include <string_view>

namespace gm::design {

// The place of a control: left and top edge within its parent's client
// area (the window's, or the frame's that holds it), width and height.
struct TwipsRect {
  int left, top, width, height;
};

// Twips to pixels at `dpi` dots per inch, rounded to the nearest pixel. A
// rectangle is converted edge by edge, so that controls that touch in
// twips still touch in pixels at any scale.
inline int twipsToPixels(int twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }

struct PixelRect {
  int left, top, right, bottom;  // right and bottom exclusive
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

inline PixelRect pixelsOf(const TwipsRect& r, double dpiX, double dpiY) {
  return {twipsToPixels(r.left, dpiX), twipsToPixels(r.top, dpiY), twipsToPixels(r.left + r.width, dpiX),
          twipsToPixels(r.top + r.height, dpiY)};
}

enum class ControlKind { Label, TextBox, Button, Frame, OptionButton, CheckBox };
enum class Alignment { Left, Right };

// A font the design names: the faces in the order of preference (the first
// one present is used), its size and the character set it was made for.
struct FontDesign {
  std::span<const std::string_view> faces;
  double points;
  int charset;      // 128: Shift-JIS
  bool fixedPitch;  // the ruler of the example needs one
};

struct ControlDesign {
  std::string_view name;  // "txtFile_0" for txtFile(0)
  ControlKind kind;
  std::string_view parent;  // a frame's name, or empty for the window
  TwipsRect rect;           // for a label sized to its text, the size that results
  std::string_view caption;
  // Styles; what does not apply to a kind is ignored.
  bool sizedToText = false;  // labels
  bool multiLine = false;    // text boxes
  bool verticalScrollBar = false;
  bool readOnly = false;
  Alignment alignment = Alignment::Left;
  bool acceptsFiles = false;  // text boxes that take dropped files
  bool checked = false;       // option buttons and check boxes, as designed
  bool threeState = false;    // check boxes: 2 is greyed
  bool enabled = true;
  bool visible = true;
  bool defaultButton = false;
  const FontDesign* font = nullptr;  // null: the window's font
};

struct WindowDesign {
  std::string_view name;
  std::string_view caption;
  int clientWidth, clientHeight;  // twips
  bool showInTaskbar;
  const FontDesign& font;
  // In tab order: the Tab key visits them in this order, skipping labels,
  // frames, hidden and disabled controls.
  std::span<const ControlDesign> controls;

  // The control named `name`, or null.
  const ControlDesign* find(std::string_view controlName) const {
    for (const ControlDesign& c : controls)
      if (c.name == controlName) return &c;
    return nullptr;
  }
};

// The font both windows were laid out for: a 9-point proportional Japanese
// Gothic, the dialog font of the Japanese systems the program was made on.
// The places and sizes assume its metrics, so the windows use it rather
// than the desktop's (often larger) default, which would clip the
// captions. IPA P Gothic stands in where the Windows fonts are missing;
// when none is present, the toolkit's own dialog font is used.
extern const FontDesign kDialogFont;

}  // namespace gm::design
