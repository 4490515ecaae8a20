// IUnknown for a COM object of ours that offers one interface besides
// IUnknown: made with `new` holding one reference (for ComPtr::adopt),
// counted from any thread, and deleted at its last Release.
//
//   class Filter final : public UnknownOf<IMessageFilter, IID_IMessageFilter> { ... };
#pragma once

#include <unknwn.h>

#include <atomic>

namespace gm::com {

template <class Interface, const IID& kInterfaceId>
class UnknownOf : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == kInterfaceId) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  UnknownOf() = default;
  virtual ~UnknownOf() = default;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace gm::com
