#include "automation/com/com_object.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "automation/com/com_apartment.h"
#include "automation/com/com_errors.h"
#include "automation/com/com_variant.h"
#include "automation/com/dispatch_adapter.h"
#include "platform/win32/system_errors.h"
#include "platform/win32/wide_text.h"

namespace gm::com {
namespace {

// The arguments of one Invoke, owned: cleared on every path out.
class InvokeArguments {
 public:
  // Every element is initialised before the first conversion, so the destructor can clear them all
  // even when a conversion throws halfway.
  explicit InvokeArguments(size_t count) : values_(count) {
    for (VARIANT& v : values_) ::VariantInit(&v);
  }
  ~InvokeArguments() {
    for (VARIANT& v : values_) ::VariantClear(&v);
  }
  // A copy would hold the same strings and interface pointers and clear them a second time.
  InvokeArguments(const InvokeArguments&) = delete;
  InvokeArguments& operator=(const InvokeArguments&) = delete;
  // IDispatch takes the arguments last first: the caller's argument i is
  // element count - 1 - i.
  VARIANT& fromEnd(size_t i) { return values_[values_.size() - 1 - i]; }
  VARIANT* data() { return values_.empty() ? nullptr : values_.data(); }
  UINT count() const { return static_cast<UINT>(values_.size()); }

 private:
  std::vector<VARIANT> values_;
};

// An EXCEPINFO whose texts are freed on every path out.
struct ScopedExcepInfo {
  EXCEPINFO info{};
  ~ScopedExcepInfo() { clear(); }
  void clear() {
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
  }
};

// Waits as COM waits for the answer to a call: in a single-threaded
// apartment the thread's messages go on being handled meanwhile (through
// the message filter's MessagePending), so that a window on the thread
// still paints.
void pauseAsComWaits(DWORD milliseconds) {
  HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!never) {
    ::Sleep(milliseconds);
    return;
  }
  DWORD index = 0;
  // RPC_S_CALLPENDING: the time is up. Anything else (no COM on the
  // thread) has not waited.
  if (::CoWaitForMultipleHandles(0, milliseconds, 1, &never, &index) != RPC_S_CALLPENDING) ::Sleep(milliseconds);
  ::CloseHandle(never);
}

// Makes `attempt` (one GetIDsOfNames or Invoke; nothing of the call has run
// when the server turns it away) again while the server answers that it is
// busy, on the terms of the thread's apartment; then its last result.
template <class Attempt>
HRESULT retriedWhileBusy(Attempt attempt) {
  const BusyRetry& retry = busyRetryOfThisThread();
  const ULONGLONG start = ::GetTickCount64();
  for (;;) {
    HRESULT hr = attempt();
    if (hr != RPC_E_SERVERCALL_RETRYLATER) return hr;
    const ULONGLONG elapsed = ::GetTickCount64() - start;
    const int32_t delay = retryDelay(retry, true, static_cast<uint32_t>(std::min<ULONGLONG>(elapsed, UINT32_MAX)));
    if (delay < 0) return hr;
    pauseAsComWaits(static_cast<DWORD>(delay));
  }
}

}  // namespace

std::string systemMessage(HRESULT hr) { return win32::systemText(static_cast<uint32_t>(hr)); }

std::vector<DISPID> ComObject::idsOf(const std::string& member, const NamedArgs& args) {
  std::vector<std::wstring> names{win32::widen(member)};
  for (const NamedArg& arg : args) names.push_back(win32::widen(arg.first));
  std::vector<LPOLESTR> pointers;
  for (std::wstring& name : names) pointers.push_back(name.data());
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  HRESULT hr = retriedWhileBusy([&] {
    std::fill(ids.begin(), ids.end(), DISPID_UNKNOWN);
    return dispatch_->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()), LOCALE_USER_DEFAULT,
                                    ids.data());
  });
  if (hr == DISP_E_UNKNOWNNAME) {
    // The member comes first: when it is known, a named argument is not.
    throw Error(ids[0] != DISPID_UNKNOWN ? err::kNamedArgNotFound : err::kUnknownMember);
  }
  if (FAILED(hr)) throw errorFromResult(hr, systemMessage(hr));
  return ids;
}

Variant ComObject::invoke(DISPID member, WORD flags, DISPPARAMS& params, bool wantResult) {
  ScopedVariant result;
  ScopedExcepInfo exception;
  UINT argumentError = 0;
  HRESULT hr = retriedWhileBusy([&] {
    ::VariantClear(result.get());
    exception.clear();
    return dispatch_->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, wantResult ? result.get() : nullptr,
                             &exception.info, &argumentError);
  });
  if (hr == DISP_E_EXCEPTION) {
    if (exception.info.pfnDeferredFillIn) exception.info.pfnDeferredFillIn(&exception.info);
    const int32_t scode = exception.info.scode;
    throw errorFromException(exception.info.wCode, scode, textOf(exception.info.bstrDescription),
                             scode ? systemMessage(scode) : std::string());
  }
  if (FAILED(hr)) throw errorFromResult(hr, systemMessage(hr));
  return wantResult ? fromComVariant(*result) : Variant();
}

Variant ComObject::get(const std::string& name, const PositionalArgs& args) {
  DISPID member = idsOf(name, {})[0];
  InvokeArguments values(args.size());
  // For arguments (A, B), A lands in element 1 and B in element 0.
  for (size_t i = 0; i < args.size(); ++i) toComVariant(args[i], values.fromEnd(i));
  DISPPARAMS params{values.data(), nullptr, values.count(), 0};
  return invoke(member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, params, true);
}

Variant ComObject::call(const std::string& name, const NamedArgs& args) {
  std::vector<DISPID> ids = idsOf(name, args);
  InvokeArguments values(args.size());
  std::vector<DISPID> named(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    toComVariant(args[i].second, values.fromEnd(i));
    // The ids must run in the same reversed order as the values: for arguments a and b, named is
    // {id of b, id of a}, matching the values {b, a}.
    named[named.size() - 1 - i] = ids[i + 1];
  }
  // Both counts are equal because every argument of a call is named.
  DISPPARAMS params{values.data(), named.empty() ? nullptr : named.data(), values.count(), values.count()};
  return invoke(ids[0], DISPATCH_METHOD, params, true);
}

void ComObject::set(const std::string& name, const Variant& value) {
  DISPID member = idsOf(name, {})[0];
  InvokeArguments values(1);
  toComVariant(value, values.fromEnd(0));
  DISPID put = DISPID_PROPERTYPUT;
  // The params point at the local put, which therefore has to live until Invoke returns.
  DISPPARAMS params{values.data(), &put, 1, 1};
  invoke(member, DISPATCH_PROPERTYPUT, params, false);
}

ObjectRef wrapDispatch(ComPtr<IDispatch> dispatch) { return std::make_shared<ComObject>(std::move(dispatch)); }

ComPtr<IDispatch> dispatchFor(const ObjectRef& object) {
  // A remote object is unwrapped rather than adapted, so a server gets a real interface pointer
  // back; share adds a reference for the caller to own.
  if (auto* remote = dynamic_cast<ComObject*>(object.get())) return ComPtr<IDispatch>::share(remote->dispatch());
  return newDispatchAdapter(object);
}

}  // namespace gm::com
