#include "automation/com/com_apartment.h"

#include <objbase.h>

#include "automation/com/com_errors.h"
#include "automation/com/com_unknown.h"

namespace gm::com {
namespace {

thread_local const BusyRetry* threadRetry = nullptr;

class RetryingMessageFilter final : public UnknownOf<IMessageFilter, IID_IMessageFilter> {
 public:
  explicit RetryingMessageFilter(BusyRetry retry) : retry_(retry) {}

  // Calls into this thread (the client takes none of its own) are handled.
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) override {
    return SERVERCALL_ISHANDLED;
  }
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD elapsed, DWORD rejectType) override {
    return static_cast<DWORD>(retryDelay(retry_, rejectType == SERVERCALL_RETRYLATER, elapsed));
  }
  // Window messages that arrive while a call waits are dispatched as usual.
  DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }

 private:
  const BusyRetry retry_;
};

}  // namespace

ComPtr<IMessageFilter> newRetryingMessageFilter(BusyRetry retry) {
  return ComPtr<IMessageFilter>::adopt(new RetryingMessageFilter(retry));
}

const BusyRetry& busyRetryOfThisThread() { return threadRetry ? *threadRetry : kBusyRetry; }

ComApartment::ComApartment(BusyRetry retry) : retry_(retry) {
  HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // RPC_E_CHANGED_MODE: the thread is in the multithreaded apartment
  // already, which serves too (without a message filter: it has none).
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) throw creationError(hr);
  entered_ = SUCCEEDED(hr);
  if (entered_) {
    ComPtr<IMessageFilter> filter = newRetryingMessageFilter(retry_);
    filterRegistered_ = SUCCEEDED(::CoRegisterMessageFilter(filter.get(), previousFilter_.put()));
  }
  previousRetry_ = threadRetry;
  threadRetry = &retry_;
}

ComApartment::~ComApartment() {
  if (filterRegistered_) {
    ComPtr<IMessageFilter> ours;
    ::CoRegisterMessageFilter(previousFilter_.get(), ours.put());
  }
  previousFilter_.reset();
  threadRetry = previousRetry_;
  if (entered_) ::CoUninitialize();
}

}  // namespace gm::com
