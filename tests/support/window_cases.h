// What the tables of window behaviours share (app/main_window_cases.h,
// editor/dlg_edit_cases.h): a case's steps, taken through a WindowDriver,
// and the state a case expects of the window. A table's harness derives
// from CaseHarness and gives the driver; its own steps reach it through
// stepOf.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/globals.h"
#include "support/fake_ui.h"
#include "support/window_driver.h"

namespace gm::test {

// What a case expects of the window. Fields left empty are not looked at,
// but for `boxes` at the end of a case: a case that names none expects
// that no message box was shown.
struct WindowState {
  std::optional<std::string> focus{};
  // Where each key the case pressed left the keyboard, in order.
  std::vector<std::string> focusTrail{};
  // A control's text or a window's title.
  std::vector<std::pair<std::string, std::string>> texts{};
  // Check boxes and option buttons: 0 clear, 1 ticked or selected, 2 grey.
  std::vector<std::pair<std::string, int>> marks{};
  std::vector<std::string> enabled{}, disabled{};
  std::vector<std::string> tabStops{}, notTabStops{};
  std::optional<std::pair<std::string, Selection>> selection{};
  // Windows and controls: shown, there but hidden, or gone (a dialog
  // after its close box).
  std::vector<std::string> shown{}, hidden{}, gone{};
  // gFieldLen, with gFieldCount its size.
  std::optional<std::vector<int16_t>> fieldLengths{};
  // The titles of the message boxes shown, in order.
  std::optional<std::vector<std::string>> boxes{};
};

class CaseHarness {
 public:
  virtual ~CaseHarness() = default;

  virtual WindowDriver& driver() = 0;
  // A text of a case as the window shows it (paths in a test's folder).
  virtual std::string resolve(const std::string& text) const { return text; }

  void expectState(const WindowState& state) {
    WindowDriver& window = driver();
    if (state.focus) {
      EXPECT_EQ(window.focused(), *state.focus) << "the keyboard";
    }
    if (!state.focusTrail.empty()) {
      EXPECT_EQ(focusTrail, state.focusTrail) << "where the keys took the keyboard";
    }
    for (const auto& [name, text] : state.texts) EXPECT_EQ(window.text(name), resolve(text)) << name;
    for (const auto& [name, mark] : state.marks) EXPECT_EQ(window.mark(name), mark) << name;
    for (const std::string& name : state.enabled) EXPECT_TRUE(window.enabled(name)) << name << " enabled";
    for (const std::string& name : state.disabled) EXPECT_FALSE(window.enabled(name)) << name << " disabled";
    for (const std::string& name : state.tabStops) EXPECT_TRUE(window.tabStop(name)) << name << " a tab stop";
    for (const std::string& name : state.notTabStops) EXPECT_FALSE(window.tabStop(name)) << name << " no tab stop";
    if (state.selection) {
      EXPECT_EQ(window.selection(state.selection->first), state.selection->second)
          << "the selection in " << state.selection->first;
    }
    for (const std::string& name : state.shown)
      EXPECT_TRUE(window.exists(name) && window.shown(name)) << name << " shown";
    for (const std::string& name : state.hidden)
      EXPECT_TRUE(window.exists(name) && !window.shown(name)) << name << " there, hidden";
    for (const std::string& name : state.gone) EXPECT_FALSE(window.exists(name)) << name << " gone";
    if (state.fieldLengths) {
      EXPECT_EQ(gFieldLen, *state.fieldLengths) << "the field lengths";
      EXPECT_EQ(gFieldCount, static_cast<int16_t>(state.fieldLengths->size())) << "the field count";
    }
    if (state.boxes) {
      EXPECT_EQ(ui.titles(), *state.boxes) << "message boxes";
    }
  }

  // The state at the end of a case: no message box unless it names some.
  void expectFinalState(WindowState state) {
    if (!state.boxes) state.boxes.emplace();
    expectState(state);
  }

  FakeUi ui;
  // Filled by the key steps.
  std::vector<std::string> focusTrail;
};

// One step of a case, with what it does in words for the failure message.
struct Step {
  std::string what;
  std::function<void(CaseHarness&)> take;
};

inline void takeSteps(CaseHarness& harness, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.take(harness);
  }
}

// A step of a table's own, on its harness.
template <class Harness>
Step stepOf(const std::string& what, const std::function<void(Harness&)>& take) {
  return {what, [take](CaseHarness& harness) { take(static_cast<Harness&>(harness)); }};
}

// The user's steps.

inline Step focus(const std::string& control) {
  return {"the keyboard to " + control, [=](CaseHarness& h) { h.driver().focus(control); }};
}

// Each press notes where the keyboard went (WindowState::focusTrail).
inline Step press(Key key, int times = 1) {
  return {std::string(keyName(key)) + " x" + std::to_string(times), [=](CaseHarness& h) {
            for (int i = 0; i < times; ++i) {
              h.driver().press(key);
              h.focusTrail.push_back(h.driver().focused());
            }
          }};
}

inline Step type(const std::string& text) {
  return {"type \"" + text + "\"", [=](CaseHarness& h) { h.driver().type(text); }};
}

inline Step accessKey(char letter) {
  return {std::string("Alt+") + letter, [=](CaseHarness& h) { h.driver().pressAccessKey(letter); }};
}

inline Step click(const std::string& control) {
  return {"click " + control, [=](CaseHarness& h) { h.driver().click(control); }};
}

inline Step closeBox(const std::string& window) {
  return {"the close box of " + window, [=](CaseHarness& h) { h.driver().closeBox(window); }};
}

// A look at the window between steps.
inline Step check(const WindowState& state) {
  return {"a look at the window", [=](CaseHarness& h) { h.expectState(state); }};
}

}  // namespace gm::test
