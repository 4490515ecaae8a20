#include "app/win32/taskbar_progress.h"

#include <objbase.h>

namespace gm::win32 {
namespace {

constexpr ULONGLONG kSteps = 1000;

}  // namespace

bool TaskbarProgress::open() {
  if (taskbar_) return true;
  if (!window_ || unavailable_) return false;
  // Any apartment will do (the thread may have entered one for Excel):
  // a refusal for another kind still lets the interface be made.
  HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  comEntered_ = SUCCEEDED(com);
  void* made = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &made))) {
    taskbar_ = static_cast<ITaskbarList3*>(made);
    if (SUCCEEDED(taskbar_->HrInit()) && SUCCEEDED(taskbar_->SetProgressState(window_, TBPF_NORMAL))) return true;
  }
  clear();
  unavailable_ = true;
  return false;
}

void TaskbarProgress::show(double share) {
  if (!open()) return;
  const double clamped = share < 0 ? 0 : share > 1 ? 1 : share;
  taskbar_->SetProgressValue(window_, static_cast<ULONGLONG>(clamped * kSteps + 0.5), kSteps);
}

void TaskbarProgress::clear() {
  if (taskbar_) {
    taskbar_->SetProgressState(window_, TBPF_NOPROGRESS);
    taskbar_->Release();
    taskbar_ = nullptr;
  }
  if (comEntered_) ::CoUninitialize();
  comEntered_ = false;
  unavailable_ = false;
}

}  // namespace gm::win32
