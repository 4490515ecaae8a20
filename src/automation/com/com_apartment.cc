#include "automation/com/com_apartment.h"

#include <objbase.h>

#include "automation/com/com_errors.h"
#include "automation/com/com_unknown.h"
#include "automation/com/retry_policy.h"

namespace gm::com {
namespace {

class RetryingMessageFilter final : public UnknownOf<IMessageFilter, IID_IMessageFilter> {
 public:
  // Calls into this thread (the client takes none of its own) are handled.
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
    return SERVERCALL_ISHANDLED;
  }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed, DWORD rejectType) override {
    return static_cast<DWORD>(retryDelay(rejectType == SERVERCALL_RETRYLATER, elapsed));
  }
  // Window messages that arrive while a call waits are dispatched as usual.
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }
};

}  // namespace

ComPtr<IMessageFilter> newRetryingMessageFilter() { return ComPtr<IMessageFilter>::adopt(new RetryingMessageFilter); }

ComApartment::ComApartment() {
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // RPC_E_CHANGED_MODE: the thread is in the multithreaded apartment
  // already, which serves too (without a message filter: it has none).
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) throw creationError(hr);
  entered_ = SUCCEEDED(hr);
  if (!entered_) return;
  ComPtr<IMessageFilter> filter = newRetryingMessageFilter();
  filterRegistered_ = SUCCEEDED(::CoRegisterMessageFilter(filter.get(), previousFilter_.put()));
}

ComApartment::~ComApartment() {
  if (filterRegistered_) {
    ComPtr<IMessageFilter> ours;
    ::CoRegisterMessageFilter(previousFilter_.get(), ours.put());
  }
  previousFilter_.reset();
  if (entered_) ::CoUninitialize();
}

}  // namespace gm::com
