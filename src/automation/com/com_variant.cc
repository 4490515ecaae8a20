/*
 * Converts values between the program's Variant and COM's VARIANT, recursing through arrays in
 * both directions. Outbound, toComVariant fills a VARIANT that the caller has set to VT_EMPTY, and
 * that VARIANT then owns the BSTR, array or reference put in it. Inbound, fromComVariant resolves
 * references first, then arrays, then the single kinds. Failed COM calls become exceptions, and
 * the scoped owners free what was half built when one is thrown.
 */
#include "automation/com/com_variant.h"

#include <limits>
#include <vector>

#include "automation/com/com_errors.h"
#include "automation/com/com_object.h"
#include "automation/com/com_ptr.h"
#include "automation/com/dispatch_adapter.h"
#include "platform/win32/wide_text.h"

namespace gm::com {
namespace {

[[noreturn]] void raise(HRESULT hr) { throw errorFromResult(hr); }

// A SAFEARRAY that is destroyed (with its elements) unless handed on.
class ScopedSafeArray {
 public:
  explicit ScopedSafeArray(SAFEARRAY* array) : array_(array) {
    if (!array_) throw Error(err::kOutOfMemory);
  }
  ~ScopedSafeArray() {
    if (array_) ::SafeArrayDestroy(array_);
  }
  ScopedSafeArray(const ScopedSafeArray&) = delete;
  ScopedSafeArray& operator=(const ScopedSafeArray&) = delete;
  SAFEARRAY* get() const { return array_; }
  // Empties array_, so the destructor no longer destroys what the caller now owns.
  SAFEARRAY* release() { return std::exchange(array_, nullptr); }

 private:
  SAFEARRAY* array_;
};

// Direct access to an array's elements for as long as it lives.
class ArrayData {
 public:
  explicit ArrayData(SAFEARRAY* array) : array_(array) {
    // A successful call locks the array. On failure the constructor throws and the destructor does
    // not run, so no unlock happens without its lock.
    if (HRESULT hr = ::SafeArrayAccessData(array_, &data_); FAILED(hr)) raise(hr);
  }
  ~ArrayData() { ::SafeArrayUnaccessData(array_); }
  ArrayData(const ArrayData&) = delete;
  ArrayData& operator=(const ArrayData&) = delete;
  template <class T>
  T* as() const {
    return static_cast<T*>(data_);
  }

 private:
  SAFEARRAY* array_;
  void* data_ = nullptr;
};

// New elements start as VT_EMPTY, as toComVariant requires. If the third of five items fails,
// destroying the array clears the two already filled and passes over the empty rest.
SAFEARRAY* newVariantArray(const VariantArray& items) {
  // Without this check the cast to ULONG below could cut the count short and the loop would write
  // past the array.
  if (items.size() > std::numeric_limits<ULONG>::max()) throw Error(err::kOutOfMemory);
  ScopedSafeArray array(::SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size())));
  {
    // The inner block ends the lock before the array is handed on or, after an exception,
    // destroyed: SafeArrayDestroy refuses a locked array.
    ArrayData data(array.get());
    VARIANT* elements = data.as<VARIANT>();
    for (size_t i = 0; i < items.size(); ++i) toComVariant(items[i], elements[i]);
  }
  return array.release();
}

Variant fromInteger(LONGLONG v) {
  // 2147483647 stays an Int32, while 2147483648 becomes a Double. Beyond 2^53 a Double cannot hold
  // every integer exactly.
  if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
    return Variant(static_cast<int32_t>(v));
  return Variant(static_cast<double>(v));
}

Variant asDouble(const VARIANT& value) {
  ScopedVariant number;
  if (HRESULT hr = ::VariantChangeType(number.get(), const_cast<VARIANT*>(&value), 0, VT_R8); FAILED(hr)) raise(hr);
  return Variant((*number).dblVal);
}

Variant fromArray(const VARIANT& value) {
  SAFEARRAY* array = value.parray;
  // A VARIANT may be marked as an array and carry no SAFEARRAY; that reads as an array of no
  // items.
  if (!array) return Variant(VariantArray{});
  if (::SafeArrayGetDim(array) != 1) throw Error(err::kTypeMismatch);
  // These bounds describe an empty array, for which the loop does not run. Bounds are inclusive
  // and need not start at 0: 1 to 3 gives three items, stored from index 0.
  LONG lower = 0, upper = -1;
  ::SafeArrayGetLBound(array, 1, &lower);
  ::SafeArrayGetUBound(array, 1, &upper);
  VARTYPE elementType = static_cast<VARTYPE>(value.vt & VT_TYPEMASK);
  VariantArray items;
  if (upper >= lower) items.reserve(static_cast<size_t>(upper - lower + 1));
  for (LONG i = lower; i <= upper; ++i) {
    ScopedVariant element;
    if (elementType == VT_VARIANT) {
      if (HRESULT hr = ::SafeArrayGetElement(array, &i, element.get()); FAILED(hr)) raise(hr);
    } else {
      // A DECIMAL lies over the VARIANT from its very start, and a record needs its description
      // beside its data, so neither can be copied to llVal as below.
      if (elementType == VT_DECIMAL || elementType == VT_RECORD) throw Error(err::kUnsupportedAutomationType);
      // A scalar element is copied into the VARIANT's value, where every
      // kind of it starts; then the VARIANT owns the copy.
      if (HRESULT hr = ::SafeArrayGetElement(array, &i, &element.get()->llVal); FAILED(hr)) raise(hr);
      // Set only after the copy succeeds; until then the element is VT_EMPTY and clearing it frees
      // nothing.
      element.get()->vt = elementType;
    }
    // An element that is itself an array comes back through fromArray, so nested tables keep their
    // shape.
    items.push_back(fromComVariant(*element));
  }
  return Variant(std::move(items));
}

}  // namespace

BSTR newBstr(std::string_view utf8) {
  std::wstring wide = win32::widen(utf8);
  // The length is passed explicitly, so embedded null characters survive; textOf reads the length
  // back for the same reason.
  BSTR text = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!text) throw Error(err::kOutOfMemory);
  return text;
}

std::string textOf(BSTR text) {
  if (!text) return {};
  return win32::narrow(std::wstring_view(text, ::SysStringLen(text)));
}

void toComVariant(const Variant& value, VARIANT& out) {
  switch (value.kind()) {
    case VariantKind::Empty: out.vt = VT_EMPTY; return;
    case VariantKind::Text:
      // The value is made before vt is set. If newBstr throws, `out` is still VT_EMPTY and its
      // owner can clear it; arrays and objects below keep the same order.
      out.bstrVal = newBstr(value.text());
      out.vt = VT_BSTR;
      return;
    case VariantKind::Int16:
      out.vt = VT_I2;
      out.iVal = value.int16();
      return;
    case VariantKind::Int32:
      out.vt = VT_I4;
      out.lVal = value.int32();
      return;
    case VariantKind::Bool:
      out.vt = VT_BOOL;
      // VARIANT_TRUE is -1, not 1, so a C++ bool cannot be stored directly.
      out.boolVal = value.boolean() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VariantKind::Double:
      out.vt = VT_R8;
      out.dblVal = value.number();
      return;
    case VariantKind::Array:
      out.parray = newVariantArray(value.array());
      out.vt = VT_ARRAY | VT_VARIANT;
      return;
    case VariantKind::Object:
      // isNothing is asked first because object() throws for a null reference.
      out.pdispVal = value.isNothing() ? nullptr : dispatchFor(value.object()).detach();
      out.vt = VT_DISPATCH;
      return;
  }
}

Variant fromComVariant(const VARIANT& value) {
  // Must come before the array test: with VT_BYREF the VARIANT holds a pointer to the value, so
  // parray would be misread. The copy made here is cleared on return.
  if (value.vt & VT_BYREF) {
    ScopedVariant target;
    if (HRESULT hr = ::VariantCopyInd(target.get(), const_cast<VARIANT*>(&value)); FAILED(hr)) raise(hr);
    return fromComVariant(*target);
  }
  if (value.vt & VT_ARRAY) return fromArray(value);
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR: return Variant();
    case VT_I1: return Variant(int16_t{value.cVal});
    case VT_UI1: return Variant(int16_t{value.bVal});
    case VT_I2: return Variant(int16_t{value.iVal});
    case VT_UI2: return Variant(int32_t{value.uiVal});
    case VT_I4: return Variant(int32_t{value.lVal});
    case VT_INT: return Variant(int32_t{value.intVal});
    case VT_UI4: return fromInteger(value.ulVal);
    case VT_UINT: return fromInteger(value.uintVal);
    case VT_I8: return fromInteger(value.llVal);
    case VT_UI8:
      // A cast to LONGLONG would turn 2^63 into a negative number, so this range goes straight to
      // double.
      if (value.ullVal > static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max()))
        return Variant(static_cast<double>(value.ullVal));
      return fromInteger(static_cast<LONGLONG>(value.ullVal));
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL: return asDouble(value);
    case VT_BOOL: return Variant(value.boolVal != VARIANT_FALSE);
    case VT_BSTR: return Variant(textOf(value.bstrVal));
    case VT_DISPATCH:
      // A null pointer becomes an Object that is Nothing, which stays distinct from Empty.
      if (!value.pdispVal) return Variant(ObjectRef());
      return Variant(wrapDispatch(ComPtr<IDispatch>::share(value.pdispVal)));
    case VT_UNKNOWN: {
      if (!value.punkVal) return Variant(ObjectRef());
      ComPtr<IDispatch> dispatch;
      if (FAILED(value.punkVal->QueryInterface(IID_IDispatch, dispatch.putVoid()))) throw Error(err::kTypeMismatch);
      return Variant(wrapDispatch(std::move(dispatch)));
    }
    default: throw Error(err::kUnsupportedAutomationType);
  }
}

}  // namespace gm::com
