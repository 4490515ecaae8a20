#include "com_server/test_hooks.h"

#include <windows.h>

#include <map>
#include <memory>
#include <new>

#include "automation/com/com_unknown.h"
#include "common/ascii_case.h"
#include "platform/win32/wide_text.h"

namespace gm::com_server {
namespace {

// The exit code of a server that ended itself, as a killed process has one
// of its own.
constexpr UINT kEndedByHook = 99;

std::string textValue(HKEY key, const wchar_t* name) {
  wchar_t value[256] = {};
  DWORD size = sizeof value - sizeof value[0];
  if (::RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return {};
  return win32::narrow(value);
}

uint32_t numberValue(HKEY key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (::RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) return 0;
  return value;
}

// What all the hooked objects of one application share.
struct HookState {
  TestHooks hooks;
  bool busy = false;
  bool busyStarted = false;
  uint32_t turnedAway = 0;
};

class HookedDispatch final : public com::UnknownOf<IDispatch, IID_IDispatch> {
 public:
  HookedDispatch(com::ComPtr<IDispatch> inner, std::shared_ptr<HookState> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    HRESULT hr = inner_->GetIDsOfNames(iid, names, count, locale, ids);
    try {
      if (count > 0 && names && ids && ids[0] != DISPID_UNKNOWN) memberNames_[ids[0]] = win32::narrow(names[0]);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) override {
    const TestHooks& hooks = state_->hooks;
    auto found = memberNames_.find(id);
    static const std::string kUnnamed;
    const std::string& name = found == memberNames_.end() ? kUnnamed : found->second;
    if (!hooks.endProcessAt.empty() && sameIgnoringAsciiCase(name, hooks.endProcessAt))
      ::TerminateProcess(::GetCurrentProcess(), kEndedByHook);
    if (!state_->busyStarted && !hooks.busyFrom.empty() && sameIgnoringAsciiCase(name, hooks.busyFrom))
      state_->busy = state_->busyStarted = true;
    if (state_->busy) {
      if (hooks.busyCalls != 0 && ++state_->turnedAway >= hooks.busyCalls) state_->busy = false;
      return RPC_E_SERVERCALL_RETRYLATER;
    }
    HRESULT hr = inner_->Invoke(id, iid, locale, flags, params, result, exception, argumentError);
    // What the call gives back is hooked too, so that the calls of the
    // workbooks, sheets and ranges reached from here meet the hooks.
    if (SUCCEEDED(hr) && result && result->vt == VT_DISPATCH && result->pdispVal) {
      if (auto* hooked = new (std::nothrow) HookedDispatch(com::ComPtr<IDispatch>::share(result->pdispVal), state_)) {
        result->pdispVal->Release();
        result->pdispVal = hooked;
      }
    }
    return hr;
  }

 private:
  com::ComPtr<IDispatch> inner_;
  std::shared_ptr<HookState> state_;
  std::map<DISPID, std::string> memberNames_;
};

}  // namespace

TestHooks readTestHooks() {
  TestHooks hooks;
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kTestHooksKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return hooks;
  hooks.endProcessAt = textValue(key, L"EndProcessAt");
  hooks.busyFrom = textValue(key, L"BusyFrom");
  hooks.busyCalls = numberValue(key, L"BusyCalls");
  ::RegCloseKey(key);
  return hooks;
}

com::ComPtr<IDispatch> withTestHooks(com::ComPtr<IDispatch> application, const TestHooks& hooks) {
  auto state = std::make_shared<HookState>();
  state->hooks = hooks;
  return com::ComPtr<IDispatch>::adopt(new HookedDispatch(std::move(application), std::move(state)));
}

}  // namespace gm::com_server
