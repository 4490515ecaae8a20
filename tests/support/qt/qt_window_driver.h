// The window driver for Qt windows on the offscreen platform: keys and
// clicks through QTest, which Qt handles as it handles the user's (focus,
// shortcuts, the dialog's own key handling), drops as the events a file
// manager's drag brings, modal showings ended from a timer in their event
// loop.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/window_driver.h"

class QMimeData;

namespace gm::test {

// A drag of `data` entering `target` (which must take it) and dropped there.
void dropOn(QWidget& target, QMimeData& data);

class QtWindowDriver : public WindowDriver {
 public:
  // Each function gives one of the driver's windows, or null while it does
  // not exist (a dialog between its close box and its next opening).
  explicit QtWindowDriver(std::vector<std::function<QWidget*()>> windows) : windows_(std::move(windows)) {}

  void focus(const std::string& control) override;
  void press(Key key) override;
  void type(const std::string& text) override;
  void pressAccessKey(char letter) override;
  void click(const std::string& control) override;
  void drop(const std::string& control, const std::vector<std::string>& paths) override;
  void closeBox(const std::string& window) override;
  bool whileModal(const std::string& window, const std::function<void()>& open,
                  const std::function<void()>& inside) override;

  std::string focused() override;
  std::string text(const std::string& name) override;
  bool exists(const std::string& name) override;
  bool shown(const std::string& name) override;
  bool enabled(const std::string& name) override;
  int mark(const std::string& control) override;
  bool tabStop(const std::string& control) override;
  Selection selection(const std::string& control) override;

 private:
  // The window or control of that name, or null.
  QWidget* find(const std::string& name) const;
  // The same, failing the test when there is none.
  QWidget* get(const std::string& name) const;
  // Where keys go: the focused control, else the window in front.
  QWidget* keyTarget() const;

  std::vector<std::function<QWidget*()>> windows_;
};

}  // namespace gm::test
