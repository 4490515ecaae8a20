// Openings of the field-length dialog: Esc keeps the dialog and its text, a
// close request destroys it so the next opening is empty, and the field
// list from the last OK survives both.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "common/globals.h"
#include "editor/dlg_edit.h"
#include "editor/dlg_edit_lifecycle.h"
#include "support/fake_ui.h"

namespace gm {
namespace {

// One created dialog. Each showing runs the next scripted user action,
// which ends by hiding the dialog (OK, Esc) or closing it.
class FakeDialog : public DlgEditWindow, public DlgEditView {
 public:
  using Action = std::function<void(FakeDialog&)>;

  FakeDialog(UiServices& ui, std::deque<Action>& script) : presenter(*this, ui), script_(script) {}

  bool showModal() override {
    shown_ = true;
    closed_ = false;
    Action act = script_.front();
    script_.pop_front();
    act(*this);
    return closed_;
  }
  std::string lengthText() override { return text; }
  void hideDialog() override { shown_ = false; }

  void pressEsc() { presenter.Form_KeyPress(kKeyEscape); }
  void pressOk() { presenter.OKButton_Click(); }
  void closeBox() {
    presenter.Form_QueryUnload();
    closed_ = true;
  }

  dlgEdit presenter;
  std::string text;  // txtLen, empty when created

 private:
  std::deque<Action>& script_;
  bool shown_ = false;
  bool closed_ = false;
};

struct Harness {
  test::FakeUi ui;
  std::deque<FakeDialog::Action> script;
  int created = 0;
  DlgEditLifecycle lifecycle{[this] {
    ++created;
    return std::make_unique<FakeDialog>(ui, script);
  }};
  std::string textSeen;  // txtLen as the last opening found it

  void open(std::function<void(FakeDialog&)> act) {
    script.push_back([this, act](FakeDialog& d) {
      textSeen = d.text;
      act(d);
    });
    lifecycle.showModal();
  }
};

TEST(DlgEditLifecycle, LoadCreatesOnceHidden) {
  Harness h;
  h.lifecycle.load();
  h.lifecycle.load();
  EXPECT_EQ(h.created, 1);
  EXPECT_TRUE(h.lifecycle.created());
}

TEST(DlgEditLifecycle, EscKeepsTheTextAndTheList) {
  gFieldLen = {3};
  gFieldCount = 1;
  Harness h;
  h.lifecycle.load();
  h.open([](FakeDialog& d) {
    d.text = "4\r\n5\r\n";
    d.pressEsc();
  });
  h.open([](FakeDialog& d) { d.pressEsc(); });
  EXPECT_EQ(h.textSeen, "4\r\n5\r\n");
  EXPECT_EQ(h.created, 1);
  EXPECT_EQ(gFieldCount, 1);
  EXPECT_EQ(gFieldLen, std::vector<int16_t>{3});
}

TEST(DlgEditLifecycle, CloseBoxEmptiesTheNextOpeningButKeepsTheList) {
  gFieldCount = 0;
  Harness h;
  h.lifecycle.load();
  h.open([](FakeDialog& d) {
    d.text = "4\r\n5\r\n";
    d.pressOk();
  });
  h.open([](FakeDialog& d) {
    d.text += "6\r\n";
    d.closeBox();
  });
  EXPECT_EQ(h.textSeen, "4\r\n5\r\n");
  EXPECT_FALSE(h.lifecycle.created()) << "a close request destroys the dialog";
  h.open([](FakeDialog& d) { d.pressEsc(); });
  EXPECT_EQ(h.textSeen, "");
  EXPECT_EQ(h.created, 2);
  EXPECT_EQ(gFieldCount, 2);
  EXPECT_EQ(gFieldLen, (std::vector<int16_t>{4, 5}));
}

}  // namespace
}  // namespace gm
