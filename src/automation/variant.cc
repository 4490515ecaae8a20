/*
 * Reads values back out of a variant under strict kind rules. Each typed getter asks std::get_if
 * for the one alternative it accepts and otherwise ends in mismatch(), which throws error 13; the
 * number getters widen through int32(), so they share its idea of an integer. describe() goes by
 * kind(), which casts the index of value_ to VariantKind, so the enumerators and the alternatives
 * of value_ must stay in the same order. getObject() combines a member call with the object
 * getter's check.
 */
#include "automation/variant.h"

#include "automation/object.h"
#include "base/error.h"

namespace gm {
namespace {
// Being noreturn, it lets the getters that return references end without a return statement.
[[noreturn]] void mismatch() { throw Error(err::kTypeMismatch); }
}  // namespace

// The reference points into this variant and lasts only until the variant is destroyed or given
// another value.
const std::string& Variant::text() const {
  if (auto* p = std::get_if<std::string>(&value_)) return *p;
  mismatch();
}

// Widens a 16-bit value, which cannot lose anything. A Bool or a Double is not converted: both
// raise error 13, even a Double holding a whole number.
int32_t Variant::int32() const {
  if (auto* p = std::get_if<int16_t>(&value_)) return *p;
  if (auto* p = std::get_if<int32_t>(&value_)) return *p;
  mismatch();
}

// Goes through int32() so that both integer kinds are accepted, then checks the range before
// narrowing. Int32(-4161) comes back as -4161, while Int32(40000) raises error 6 (overflow) and a
// Text raises error 13.
int16_t Variant::int16() const {
  int32_t v = int32();
  if (v < INT16_MIN || v > INT16_MAX) throw Error(err::kOverflow);
  return static_cast<int16_t>(v);
}

bool Variant::boolean() const {
  if (auto* p = std::get_if<bool>(&value_)) return *p;
  mismatch();
}

// Whatever is not a Double is left to int32(), which raises the mismatch for kinds that are not
// integers. Every int32_t fits a double exactly.
double Variant::number() const {
  if (auto* p = std::get_if<double>(&value_)) return *p;
  return int32();
}

// True only for an object reference that is null; an Empty variant is not Nothing, and asking
// about another kind gives false and does not throw.
bool Variant::isNothing() const {
  auto* p = std::get_if<ObjectRef>(&value_);
  return p && !*p;
}

const VariantArray& Variant::array() const {
  if (auto* p = std::get_if<VariantArray>(&value_)) return *p;
  mismatch();
}

// The pointer is tested as well as the kind, so a caller may use the result without a null check.
const ObjectRef& Variant::object() const {
  if (auto* p = std::get_if<ObjectRef>(&value_); p && *p) return *p;
  mismatch();
}

// The std::get calls rely on kind() matching the alternative held; if the enum and value_ fell out
// of step they would throw std::bad_variant_access. Arrays show only their size, not their items.
std::string Variant::describe() const {
  switch (kind()) {
    case VariantKind::Empty: return "Empty";
    case VariantKind::Text: return "Text(\"" + std::get<std::string>(value_) + "\")";
    case VariantKind::Int16: return "Int16(" + std::to_string(std::get<int16_t>(value_)) + ")";
    case VariantKind::Int32: return "Int32(" + std::to_string(std::get<int32_t>(value_)) + ")";
    case VariantKind::Bool: return std::get<bool>(value_) ? "Bool(true)" : "Bool(false)";
    case VariantKind::Double: return "Double(" + std::to_string(std::get<double>(value_)) + ")";
    case VariantKind::Array: return "Array[" + std::to_string(std::get<VariantArray>(value_).size()) + "]";
    case VariantKind::Object: return "Object";
  }
  // Reached when no case matches, as for a std::variant left without a value by an exception
  // during assignment.
  return "?";
}

// The kinds must agree before the values are compared, so Int16(1) and Int32(1) differ. Arrays
// compare item by item through this same operator, and object references are equal when they point
// to the same object.
bool Variant::operator==(const Variant& other) const { return value_ == other.value_; }

// The result is returned by value on purpose: object() gives a reference into the local v, and the
// copy shares ownership of the object before v is destroyed. A member that yields Nothing or a
// plain value raises error 13 here, so the caller does not get a null reference.
ObjectRef getObject(Object& from, const std::string& name, const PositionalArgs& args) {
  Variant v = from.get(name, args);
  return v.object();
}

}  // namespace gm
