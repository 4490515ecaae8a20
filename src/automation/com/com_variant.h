// The program's Variant and the COM VARIANT, both ways. Windows only.
//
//   Text     VT_BSTR (UTF-8 inside, UTF-16 in the BSTR)
//   Int16    VT_I2            Int32   VT_I4
//   Bool     VT_BOOL          Double  VT_R8
//   Array    VT_ARRAY | VT_VARIANT, one dimension from 0 (the FieldInfo
//            table: 256 elements, each a VT_ARRAY | VT_VARIANT of two VT_I2)
//   Object   VT_DISPATCH (ComObject's own pointer, or a DispatchAdapter
//            over an object of the program's own)
//   Empty    VT_EMPTY
//
// Coming back, the narrower and wider integer kinds and the other number
// kinds are widened or narrowed to these, references (VT_BYREF) are read
// through, arrays of any element kind and VT_NULL and VT_ERROR (a left-out
// argument) are understood; any other kind is error 458.
#pragma once

#include <oaidl.h>

#include <string>
#include <string_view>

#include "automation/variant.h"

namespace gm::com {

// A VARIANT that is cleared (its BSTR freed, its reference released) when
// it goes.
class ScopedVariant {
 public:
  ScopedVariant() { ::VariantInit(&value_); }
  ~ScopedVariant() { ::VariantClear(&value_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }

 private:
  VARIANT value_;
};

// A new BSTR with the text; the caller frees it (SysFreeString).
BSTR newBstr(std::string_view utf8);
// The text of a BSTR (null is the empty text).
std::string textOf(BSTR text);

// Fills `out`, which must be empty (VT_EMPTY); the caller clears it.
void toComVariant(const Variant& value, VARIANT& out);
Variant fromComVariant(const VARIANT& value);

}  // namespace gm::com
