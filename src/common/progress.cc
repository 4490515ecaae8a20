#include "common/progress.h"

#include <algorithm>

namespace gm {
namespace {

thread_local ProgressStep* current = nullptr;
thread_local double lastShare = 0.0;  // shown last on this thread

}  // namespace

ProgressStep::ProgressStep(UiServices& ui, double from, double to) : ui_(&ui), from_(from), to_(to), outer_(current) {
  current = this;
  lastShare = from_;
}

ProgressStep::ProgressStep(double from, double to) : ui_(nullptr), from_(from), to_(to), outer_(current) {
  if (outer_) {
    ui_ = outer_->ui_;
    const double span = outer_->to_ - outer_->from_;
    from_ = outer_->from_ + span * from;
    to_ = outer_->from_ + span * to;
  }
  current = this;
  lastShare = from_;
}

ProgressStep::~ProgressStep() { current = outer_; }

void reportProgress(uint64_t done, uint64_t total) {
  const ProgressStep* step = current;
  if (!step || !step->ui_) return;
  const double part = total == 0 ? 0.0 : static_cast<double>(std::min(done, total)) / static_cast<double>(total);
  lastShare = step->from_ + (step->to_ - step->from_) * part;
  step->ui_->showProgress(lastShare);
}

void reportStillWorking() {
  const ProgressStep* step = current;
  if (step && step->ui_) step->ui_->showProgress(lastShare);
}

}  // namespace gm
