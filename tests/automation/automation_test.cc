/*
 * Pins down the value and object layer that automation calls go through. Variants hand out their
 * content through typed getters that raise error 13 for a wrong kind and 6 for a number that does
 * not fit. getObject builds on those rules, and the factory registry turns a program ID into a new
 * object or error 429. PropertyBag stands in for a real automation object throughout, and errorOf
 * turns a raised error into a number that tables can hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "automation/factory_registry.h"
#include "automation/object.h"
#include "base/error.h"

namespace gm {
namespace {

// 0 when `f` returns, the error's number when it raises gm::Error.
int32_t errorOf(const std::function<void()>& f) {
  // Catches nothing but gm::Error; another exception type would leave the function and fail the
  // test by itself.
  try {
    f();
    return 0;
  } catch (const Error& e) {
    return e.number();
  }
}

// An object whose property reads answer from a map.
class PropertyBag : public Object {
 public:
  std::map<std::string, Variant> properties;
  // Positional arguments are ignored. An unknown name raises kUnknownMember, which the getObject
  // test sees as 438.
  Variant get(const std::string& name, const PositionalArgs&) override {
    auto it = properties.find(name);
    if (it == properties.end()) throw Error(err::kUnknownMember);
    return it->second;
  }
  // Has no methods, so whatever is called is an unknown member.
  Variant call(const std::string&, const NamedArgs&) override { throw Error(err::kUnknownMember); }
  // Creates the property when it is new and overwrites it otherwise, so setting never fails for an
  // unknown name.
  void set(const std::string& name, const Variant& value) override { properties[name] = value; }
};

TEST(Variant, KindsDescriptionsAndTypedAccess) {
  ObjectRef live = std::make_shared<PropertyBag>();
  // Result of text, int16, int32, boolean, array, object: 0 = returns,
  // otherwise the error raised.
  struct Case {
    // The six numbers stand in the order of the getters called in the loop. For Int32(32768) they
    // read 13, 6, 0, 13, 13, 13: the text getter reports a wrong kind, int16 an overflow since
    // 32767 is its largest value, and int32 succeeds.
    Variant value;
    VariantKind kind;
    std::string describe;
    int32_t text, int16, int32, boolean, array, object;
  } cases[] = {
      {Variant(), VariantKind::Empty, "Empty", 13, 13, 13, 13, 13, 13},
      // A string literal is text, not the pointer-to-bool conversion.
      {Variant("A:A"), VariantKind::Text, "Text(\"A:A\")", 0, 13, 13, 13, 13, 13},
      {Variant(std::string("")), VariantKind::Text, "Text(\"\")", 0, 13, 13, 13, 13, 13},
      // Text that reads as a number is still text.
      {Variant("12"), VariantKind::Text, "Text(\"12\")", 0, 13, 13, 13, 13, 13},
      {Variant(int16_t{-4161}), VariantKind::Int16, "Int16(-4161)", 13, 0, 0, 13, 13, 13},
      // A plain int literal is the 32-bit kind.
      {Variant(1), VariantKind::Int32, "Int32(1)", 13, 0, 0, 13, 13, 13},
      {Variant(int32_t{-32768}), VariantKind::Int32, "Int32(-32768)", 13, 0, 0, 13, 13, 13},
      {Variant(int32_t{32767}), VariantKind::Int32, "Int32(32767)", 13, 0, 0, 13, 13, 13},
      {Variant(int32_t{32768}), VariantKind::Int32, "Int32(32768)", 13, 6, 0, 13, 13, 13},
      {Variant(int32_t{-32769}), VariantKind::Int32, "Int32(-32769)", 13, 6, 0, 13, 13, 13},
      {Variant(INT32_MIN), VariantKind::Int32, "Int32(-2147483648)", 13, 6, 0, 13, 13, 13},
      {Variant(false), VariantKind::Bool, "Bool(false)", 13, 13, 13, 0, 13, 13},
      {Variant(true), VariantKind::Bool, "Bool(true)", 13, 13, 13, 0, 13, 13},
      // No getter converts a double, not even an integral one.
      {Variant(2.0), VariantKind::Double, "Double(2.000000)", 13, 13, 13, 13, 13, 13},
      {Variant(VariantArray{}), VariantKind::Array, "Array[0]", 13, 13, 13, 13, 0, 13},
      {Variant(VariantArray{Variant(int16_t{1}), Variant(int16_t{2})}), VariantKind::Array, "Array[2]", 13, 13, 13, 13,
       0, 13},
      {Variant(live), VariantKind::Object, "Object", 13, 13, 13, 13, 13, 0},
      // A null reference is of the object kind but holds no object.
      {Variant(ObjectRef()), VariantKind::Object, "Object", 13, 13, 13, 13, 13, 13},
  };
  for (const Case& c : cases) {
    const Variant& v = c.value;
    SCOPED_TRACE(c.describe);
    EXPECT_EQ(v.kind(), c.kind);
    EXPECT_EQ(v.isEmpty(), c.kind == VariantKind::Empty);
    EXPECT_EQ(v.describe(), c.describe);
    // Each getter runs in its own lambda, so one that raises does not keep the remaining ones in
    // the row from being checked.
    EXPECT_EQ(errorOf([&] { v.text(); }), c.text);
    EXPECT_EQ(errorOf([&] { v.int16(); }), c.int16);
    EXPECT_EQ(errorOf([&] { v.int32(); }), c.int32);
    EXPECT_EQ(errorOf([&] { v.boolean(); }), c.boolean);
    EXPECT_EQ(errorOf([&] { v.array(); }), c.array);
    EXPECT_EQ(errorOf([&] { v.object(); }), c.object);
  }
}

TEST(Variant, ConversionsKeepTheValueAndFailuresCarryTheStandardText) {
  EXPECT_EQ(Variant(int16_t{-4161}).int32(), -4161);
  // Both ends of the 16-bit range, -32768 and 32767, must still convert; the overflow starts one
  // step beyond them.
  EXPECT_EQ(Variant(int16_t{-32768}).int16(), -32768);
  EXPECT_EQ(Variant(int32_t{-32768}).int16(), -32768);
  EXPECT_EQ(Variant(int32_t{32767}).int16(), 32767);
  EXPECT_EQ(Variant(INT32_MAX).int32(), INT32_MAX);
  EXPECT_FALSE(Variant(false).boolean());
  EXPECT_EQ(Variant("セル").text(), "セル");

  // An array may hold arrays and mixed kinds; the elements keep their own kind, so the inner 9 is
  // read as int16 and its neighbour as text.
  Variant nested(VariantArray{Variant(VariantArray{Variant(int16_t{1}), Variant(int16_t{9})}), Variant("x")});
  ASSERT_EQ(nested.array().size(), 2u);
  EXPECT_EQ(nested.array()[0].array()[1].int16(), 9);
  EXPECT_EQ(nested.array()[1].text(), "x");

  ObjectRef live = std::make_shared<PropertyBag>();
  EXPECT_EQ(Variant(live).object(), live);

  // ADD_FAILURE is reached only if the getter returns; without it a missing error would let the
  // test pass unnoticed.
  try {
    Variant(true).int32();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.description(), "型が一致しません。");
  }
  try {
    // 40000 is above 32767, so the kind is right and only the size is wrong: 6, not 13.
    Variant(int32_t{40000}).int16();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 6);
    EXPECT_EQ(e.description(), "オーバーフローしました。");
  }
}

TEST(Object, GetObjectAcceptsOnlyAnObjectValue) {
  auto child = std::make_shared<PropertyBag>();
  PropertyBag parent;
  parent.properties["Child"] = Variant(ObjectRef(child));
  parent.properties["Row"] = Variant(int32_t{5});
  parent.properties["Empty"] = Variant();
  parent.properties["Null"] = Variant(ObjectRef());

  // Compares pointers: the very object stored must come back, not an equal copy.
  EXPECT_EQ(getObject(parent, "Child"), child);
  EXPECT_EQ(errorOf([&] { getObject(parent, "Row"); }), 13);
  EXPECT_EQ(errorOf([&] { getObject(parent, "Empty"); }), 13);
  // A null reference has the object kind, yet it is refused like a number, so a caller of
  // getObject need not test the result for null.
  EXPECT_EQ(errorOf([&] { getObject(parent, "Null"); }), 13);
  // The member's own error passes through unchanged.
  EXPECT_EQ(errorOf([&] { getObject(parent, "Missing"); }), 438);
}

TEST(FactoryRegistry, MatchesProgIdsIgnoringCaseAndRaises429ForOthers) {
  FactoryRegistry registry;
  int excelMade = 0, otherMade = 0;
  registry.add("Excel.Application", [&](const NamedArgs&) {
    ++excelMade;
    return ObjectRef(std::make_shared<PropertyBag>());
  });
  registry.add("Other.Thing", [&](const NamedArgs&) {
    ++otherMade;
    return ObjectRef(std::make_shared<PropertyBag>());
  });
  // Registered properly but returns a null reference, to separate an ID that is unknown from one
  // whose maker fails.
  registry.add("Broken.Server", [](const NamedArgs&) { return ObjectRef(); });

  struct Case {
    const char* progId;
    int32_t error;
  } cases[] = {
      {"Excel.Application", 0},
      {"EXCEL.APPLICATION", 0},
      {"excel.application", 0},
      {"eXcEl.ApPlIcAtIoN", 0},
      {"Excel.Applicatio", 429},
      {"Excel.Application ", 429},
      {" Excel.Application", 429},
      {"Excel", 429},
      {"", 429},
      {"Word.Application", 429},
      // A maker that makes nothing counts as nothing answering.
      {"Broken.Server", 429},
  };
  int expectedExcel = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progId);
    // Both outcomes are checked against the same column: a create that wrongly succeeds fails the
    // comparison with 0, and one that wrongly raises finds 0 where it expects 429.
    try {
      ObjectRef object = registry.createObject(c.progId);
      EXPECT_EQ(c.error, 0);
      EXPECT_NE(object, nullptr);
      // Counts successes instead of fixing a total, so rows can be added; at present the four
      // spellings of Excel.Application make it 4.
      ++expectedExcel;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.error);
      EXPECT_EQ(e.description(), "ActiveX コンポーネントはオブジェクトを作成できません。");
    }
  }
  // Each successful create asked the matching maker once, and only it.
  EXPECT_EQ(excelMade, expectedExcel);
  EXPECT_EQ(otherMade, 0);

  // Two creates give two objects.
  EXPECT_NE(registry.createObject("Other.Thing"), registry.createObject("other.thing"));
  EXPECT_EQ(otherMade, 2);
}

TEST(FactoryRegistry, HandsTheMakerTheHintsOfTheCreate) {
  FactoryRegistry registry;
  // Stores copies, because the hints reach the maker by reference.
  std::vector<NamedArgs> seen;
  registry.add("Excel.Application", [&](const NamedArgs& hints) {
    seen.push_back(hints);
    return ObjectRef(std::make_shared<PropertyBag>());
  });
  // Leaving the hints out must give the maker an empty list, not skip the maker.
  registry.createObject("Excel.Application");
  registry.createObject("excel.application", {{"FileFormat", Variant(int16_t{51})}});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].empty());
  ASSERT_EQ(seen[1].size(), 1u);
  EXPECT_EQ(seen[1][0].first, "FileFormat");
  EXPECT_EQ(seen[1][0].second, Variant(int16_t{51}));
}

// Each maker hands out a fixed object made beforehand, so the identity of the result tells which
// maker answered.
TEST(FactoryRegistry, AddingAnIdAgainInAnotherCaseReplacesTheMaker) {
  FactoryRegistry registry;
  auto first = std::make_shared<PropertyBag>();
  auto second = std::make_shared<PropertyBag>();
  registry.add("Excel.Application", [&](const NamedArgs&) { return ObjectRef(first); });
  registry.add("EXCEL.application", [&](const NamedArgs&) { return ObjectRef(second); });
  EXPECT_EQ(registry.createObject("excel.APPLICATION"), second);
}

}  // namespace
}  // namespace gm
