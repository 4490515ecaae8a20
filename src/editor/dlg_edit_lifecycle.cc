/*
 * Reuses one window across openings until its showModal reports a close request.
 */
#include "editor/dlg_edit_lifecycle.h"

namespace gm {

void DlgEditLifecycle::load() {
  if (!window_) window_ = make_();
}

void DlgEditLifecycle::showModal() {
  load();
  if (window_->showModal()) window_.reset();
}

}  // namespace gm
