// Whether the field-length dialog exists, across its openings: created
// hidden at start-up, kept hidden between openings (so its text stays),
// destroyed by a close request and created afresh, empty, at the next
// opening.
#pragma once

#include <functional>
#include <memory>

namespace gm {

// One created field-length dialog.
class DlgEditWindow {
 public:
  virtual ~DlgEditWindow() = default;
  // Shows the dialog modally over its owner and returns once it is hidden
  // or closed. Gives true when a close request ended it.
  virtual bool showModal() = 0;
};

class DlgEditLifecycle {
 public:
  using Maker = std::function<std::unique_ptr<DlgEditWindow>()>;

  explicit DlgEditLifecycle(Maker make) : make_(std::move(make)) {}

  // Creates the dialog, hidden, when it does not exist.
  void load();
  // Creates it when needed, shows it modally and destroys it when it was
  // closed rather than hidden.
  void showModal();

  bool created() const { return window_ != nullptr; }
  DlgEditWindow* window() const { return window_.get(); }

 private:
  Maker make_;
  std::unique_ptr<DlgEditWindow> window_;
};

}  // namespace gm
