// The Qt widget for each control of a window design (common/window_design.h),
// named, placed and in its designed state: both Qt windows build their
// controls here, so that a style of the design means the same in each.
//
//   QWidget* box = makeDesignedControl(parent, control, TwipsScale::of(*window), {.fileBox = ...});
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

#include "common/window_design.h"
#include "qt/twips.h"

namespace gm::qt {

// UTF-8 text as Qt's.
QString qs(std::string_view utf8);

// The widgets a window makes itself, where it wants its own kind.
struct DesignedWidgets {
  // A single-line text box that takes dropped files; without it, a plain one.
  std::function<QLineEdit*(QWidget* parent)> fileBox;
};

// The control `c` as a child of `parent`: labels sized to their caption;
// single-line boxes as QLineEdit, multi-line ones as plain-text QTextEdit
// (scroll bar, alignment, read-only, font); buttons pressed by Enter when
// focused, the default one also from elsewhere; frames, option buttons and
// check boxes (three-state ones as SettingCheckBox). Enabled and visible as
// designed.
QWidget* makeDesignedControl(QWidget* parent, const design::ControlDesign& c, const TwipsScale& scale,
                             const DesignedWidgets& widgets = {});

}  // namespace gm::qt
