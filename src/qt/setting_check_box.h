// A check box with the three states of the settings: 0 cleared, 1 ticked,
// 2 greyed. Greyed is shown when a stored setting gives it, but a click by
// the user only ever toggles between cleared and ticked (from greyed it
// ticks, as a Windows automatic check box does).
#pragma once

#include <QCheckBox>

namespace gm::qt {

class SettingCheckBox : public QCheckBox {
 public:
  SettingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setTristate(true); }

 protected:
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

}  // namespace gm::qt
