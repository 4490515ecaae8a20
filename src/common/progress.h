// How far long work on the user-interface thread has got, told from the
// places where it also checks for termination requests (each piece read,
// each block of rows written) to the UI services that run it, which keep
// their windows painted and show the share done (UiServices::showProgress).
//
// The work does not pass the services down: whoever knows what the whole
// work is opens a step with them, naming the part of the whole it is; a
// step opened under it names a part of that part; the loops below report
// how much of their own count they have done, with one call and no
// parameter through the calls between. Steps belong to their thread:
// reports made on another one, or where no step with services stands,
// cost a thread-local load and go nowhere.
//
//   ProgressStep import(ui, 0.0, 0.7);             // the engine
//     ProgressStep validation(0.0, 0.15);           // a writer, within a step
//       reportProgress(row, rows);                  // its loop
//       reportStillWorking();                       // a loop not counted
#pragma once

#include <cstdint>

#include "common/ui_services.h"

namespace gm {

class ProgressStep {
 public:
  // The part [from, to] of the work `ui` shows the progress of (0 to 1).
  ProgressStep(UiServices& ui, double from, double to);
  // The part [from, to] of the step that stands on this thread (0 to 1 of
  // it); nothing is shown for it when none stands.
  ProgressStep(double from, double to);
  // The step that stood before stands again.
  ~ProgressStep();
  ProgressStep(const ProgressStep&) = delete;
  ProgressStep& operator=(const ProgressStep&) = delete;

 private:
  friend void reportProgress(uint64_t done, uint64_t total);
  friend void reportStillWorking();

  UiServices* ui_;
  double from_, to_;
  ProgressStep* outer_;
};

// `done` of `total` of the current step on this thread (total 0: none of it).
void reportProgress(uint64_t done, uint64_t total);

// For work whose share is not worth counting out (a check before the real
// work, which the step's reports do not cover): the share stays where the
// last report on this thread left it (or where the step began), and the
// windows are kept painted all the same.
void reportStillWorking();

}  // namespace gm
