// An owned COM interface pointer: one reference, released when the holder
// goes, on every path out. Windows only.
//
//   ComPtr<IDispatch> dispatch;
//   HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, dispatch.putVoid());
#pragma once

#include <unknwn.h>

#include <utility>

namespace gm::com {

template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller owns.
  static ComPtr adopt(Interface* p) {
    ComPtr owned;
    owned.p_ = p;
    return owned;
  }
  // Adds a reference of its own.
  static ComPtr share(Interface* p) {
    if (p) p->AddRef();
    return adopt(p);
  }
  ComPtr(const ComPtr& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(p_, other.p_);
    return *this;
  }
  ~ComPtr() { reset(); }

  void reset() {
    if (Interface* p = std::exchange(p_, nullptr)) p->Release();
  }
  // Gives up the reference to the caller.
  Interface* detach() { return std::exchange(p_, nullptr); }
  Interface* get() const { return p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // For out-parameters: drops what it held and lends its slot.
  Interface** put() {
    reset();
    return &p_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

 private:
  Interface* p_ = nullptr;
};

}  // namespace gm::com
