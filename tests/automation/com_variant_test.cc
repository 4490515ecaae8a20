// The program's Variant as a COM VARIANT and back (Windows).
#include "automation/com/com_variant.h"

#include <gtest/gtest.h>

#include "automation/com/com_object.h"
#include "automation/com/dispatch_adapter.h"
#include "export/field_info.h"
#include "support/recording_automation.h"

namespace gm::com {
namespace {

TEST(ComVariant, EachKindGoesOutAsItsVariantTypeAndComesBackTheSame) {
  struct Case {
    Variant value;
    VARTYPE type;
  } cases[] = {
      {Variant(), VT_EMPTY},
      {Variant("日本語 ｶﾀｶﾅ ①"), VT_BSTR},
      {Variant(""), VT_BSTR},
      {Variant(int16_t{-4161}), VT_I2},
      {Variant(int32_t{65536}), VT_I4},
      {Variant(true), VT_BOOL},
      {Variant(false), VT_BOOL},
      {Variant(1.5), VT_R8},
      {Variant(VariantArray{Variant(int16_t{1}), Variant("a"), Variant(VariantArray{})}), VT_ARRAY | VT_VARIANT},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that each row gets a new VARIANT, released before the next.
    ScopedVariant out;
    toComVariant(c.value, *out.get());
    // Checked apart from the round trip, which would not show the type that another program sees.
    EXPECT_EQ((*out).vt, c.type) << c.value.describe();
    EXPECT_EQ(fromComVariant(*out), c.value) << c.value.describe();
  }
  ScopedVariant text, yes;
  toComVariant(Variant("日本語 ｶﾀｶﾅ ①"), *text.get());
  // An encoding mistake made the same way in both directions would survive the round trip, so the
  // UTF-16 text is read directly. SysStringLen counts the stored characters, so surplus ones would
  // show as well.
  EXPECT_EQ(std::wstring((*text).bstrVal, ::SysStringLen((*text).bstrVal)), L"日本語 ｶﾀｶﾅ ①");
  toComVariant(Variant(true), *yes.get());
  // VARIANT_TRUE is -1; a plain 1 would be wrong for servers that compare with it.
  EXPECT_EQ((*yes).boolVal, VARIANT_TRUE);
}

TEST(ComVariant, TheFieldInfoTableIs256ArraysOfTwoShortIntegers) {
  FieldInfoTable table = buildFieldInfo(2, {3, 5}, 2);
  ScopedVariant out;
  toComVariant(fieldInfoVariant(table), *out.get());
  ASSERT_EQ((*out).vt, VT_ARRAY | VT_VARIANT);
  SAFEARRAY* outer = (*out).parray;
  ASSERT_EQ(::SafeArrayGetDim(outer), 1u);
  // Starting at -1 keeps a failed bounds call from passing for a lower bound of 0.
  LONG lower = -1, upper = -1;
  ::SafeArrayGetLBound(outer, 1, &lower);
  ::SafeArrayGetUBound(outer, 1, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 255);
  for (LONG k = 0; k <= upper; ++k) {
    // SafeArrayGetElement copies the element into the caller's VARIANT, inner array included, so
    // each copy needs an owner that frees it.
    ScopedVariant entry;
    ASSERT_EQ(::SafeArrayGetElement(outer, &k, entry.get()), S_OK);
    ASSERT_EQ((*entry).vt, VT_ARRAY | VT_VARIANT) << k;
    LONG innerUpper = -1;
    ::SafeArrayGetUBound((*entry).parray, 1, &innerUpper);
    ASSERT_EQ(innerUpper, 1) << k;
    for (LONG i = 0; i < 2; ++i) {
      ScopedVariant number;
      ::SafeArrayGetElement((*entry).parray, &i, number.get());
      // The type matters as much as the value: each pair has to hold short integers, not the wider
      // VT_I4.
      ASSERT_EQ((*number).vt, VT_I2) << k;
      EXPECT_EQ((*number).iVal, i == 0 ? table[k].first : table[k].second) << k;
    }
  }
}

// VARIANTs as other clients and servers send them.
TEST(ComVariant, OtherKindsComeBackAsTheNearestOne) {
  // Sets the type first and then lets `set` fill the matching union member. Shared ownership lets
  // the rows be copied while the VARIANT inside exists once.
  auto variant = [](VARTYPE type, auto set) {
    auto v = std::make_shared<ScopedVariant>();
    v->get()->vt = type;
    set(*v->get());
    return v;
  };
  // This and `inner` are what the VT_BYREF rows point to. They have to outlive the table, and
  // clearing a VT_BYREF VARIANT does not free them.
  LONG referenced = 42;
  VARIANT inner;
  ::VariantInit(&inner);
  inner.vt = VT_I2;
  inner.iVal = 7;
  // The elements have the indexes 1 to 3, so a conversion that counted from 0 would miss the last.
  // The row that receives the array in its parray owns it from then on.
  SAFEARRAY* shorts = ::SafeArrayCreateVector(VT_I2, 1, 3);  // lower bound 1
  for (LONG i = 1; i <= 3; ++i) {
    short value = static_cast<short>(i * 10);
    ::SafeArrayPutElement(shorts, &i, &value);
  }
  // Each pair is an element count and a lower bound: two elements from 0 in both dimensions.
  SAFEARRAYBOUND square[2] = {{2, 0}, {2, 0}};
  struct Case {
    const char* label;
    std::shared_ptr<ScopedVariant> value;
    // The smallest fitting kind is expected: 200 fits int16_t, 65535 needs int32_t, and 1 << 40
    // exceeds 32 bits and becomes the double 1099511627776.
    Variant expected;
    // The number of the Error that the conversion must throw, or 0 if it must succeed.
    int32_t error = 0;
  } cases[] = {
      {"VT_UI1", variant(VT_UI1, [](VARIANT& v) { v.bVal = 200; }), Variant(int16_t{200})},
      {"VT_UI2", variant(VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }), Variant(int32_t{65535})},
      {"small VT_I8", variant(VT_I8, [](VARIANT& v) { v.llVal = -5; }), Variant(int32_t{-5})},
      {"large VT_I8", variant(VT_I8, [](VARIANT& v) { v.llVal = 1LL << 40; }), Variant(1099511627776.0)},
      {"VT_R4", variant(VT_R4, [](VARIANT& v) { v.fltVal = 0.5f; }), Variant(0.5)},
      {"VT_NULL", variant(VT_NULL, [](VARIANT&) {}), Variant()},
      {"a left-out argument", variant(VT_ERROR, [](VARIANT& v) { v.scode = DISP_E_PARAMNOTFOUND; }), Variant()},
      {"VT_BYREF | VT_I4", variant(VT_BYREF | VT_I4, [&](VARIANT& v) { v.plVal = &referenced; }), Variant(int32_t{42})},
      {"VT_BYREF | VT_VARIANT", variant(VT_BYREF | VT_VARIANT, [&](VARIANT& v) { v.pvarVal = &inner; }),
       Variant(int16_t{7})},
      {"an array of VT_I2 from 1", variant(VT_ARRAY | VT_I2, [&](VARIANT& v) { v.parray = shorts; }),
       Variant(VariantArray{Variant(int16_t{10}), Variant(int16_t{20}), Variant(int16_t{30})})},
      {"two dimensions",
       variant(VT_ARRAY | VT_VARIANT, [&](VARIANT& v) { v.parray = ::SafeArrayCreate(VT_VARIANT, 2, square); }),
       Variant(), 13},
      {"a kind without use", variant(VT_CLSID, [](VARIANT&) {}), Variant(), 458},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(fromComVariant(**c.value), c.expected) << c.label;
      // Reached only when nothing was thrown, so a row that expects an error fails here instead of
      // passing unnoticed.
      EXPECT_EQ(c.error, 0) << c.label;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.error) << c.label;
    }
    // VT_CLSID is no VARIANT type that VariantClear knows.
    if (c.value->get()->vt == VT_CLSID) c.value->get()->vt = VT_EMPTY;
  }
}

TEST(ComVariant, ObjectsGoOutAsDispatchAndComeBackCallable) {
  // Shared with the recording object, so the trace can still be read after the objects are gone.
  auto script = std::make_shared<test::AutomationScript>();
  {
    ScopedVariant out;
    toComVariant(Variant(ObjectRef(std::make_shared<test::RecordingObject>(script, "App"))), *out.get());
    ASSERT_EQ((*out).vt, VT_DISPATCH);
    Variant back = fromComVariant(*out);
    // Passes through the client wrapper and the adapter to the recording object, which shows that
    // the returned pointer can really be called.
    back.object()->call("Select");
    // A COM object goes out as its own pointer, not wrapped again.
    EXPECT_EQ(dispatchFor(back.object()).get(), (*out).pdispVal);
    ScopedVariant nothing;
    // An empty reference keeps the type VT_DISPATCH, so Nothing stays distinct from an empty
    // value.
    toComVariant(Variant(ObjectRef()), *nothing.get());
    EXPECT_EQ((*nothing).vt, VT_DISPATCH);
    EXPECT_TRUE(fromComVariant(*nothing).isNothing());
  }
  EXPECT_EQ(script->trace, std::vector<std::string>{"call App.Select()"});
  // The block above has ended, so the VARIANT and the object read back from it have let go of the
  // adapter.
  EXPECT_EQ(liveDispatchAdapters(), 0);
}

}  // namespace
}  // namespace gm::com
