// The value that crosses the automation interface: the kinds an automation
// client passes and receives. Arrays are arrays of variants (the FieldInfo
// table is an array of 256 arrays of two 16-bit integers).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace gm {

class Object;
class Variant;
using ObjectRef = std::shared_ptr<Object>;
using VariantArray = std::vector<Variant>;

enum class VariantKind { Empty, Text, Int16, Int32, Bool, Double, Array, Object };

class Variant {
 public:
  Variant() = default;
  Variant(std::string text) : value_(std::move(text)) {}
  Variant(const char* text) : value_(std::string(text)) {}
  Variant(int16_t v) : value_(v) {}
  Variant(int32_t v) : value_(v) {}
  Variant(bool v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(VariantArray items) : value_(std::move(items)) {}
  Variant(ObjectRef object) : value_(std::move(object)) {}

  VariantKind kind() const { return static_cast<VariantKind>(value_.index()); }
  bool isEmpty() const { return kind() == VariantKind::Empty; }

  // Typed access; a value of another kind raises error 13 (type mismatch),
  // except that the numeric getters accept any integer kind that fits.
  const std::string& text() const;
  int16_t int16() const;
  int32_t int32() const;
  bool boolean() const;
  double number() const;  // a double, or any integer kind
  const VariantArray& array() const;
  const ObjectRef& object() const;  // never null: "Nothing" is error 13 too
  // An object reference that refers to nothing ("Nothing").
  bool isNothing() const;

  // Readable form for call traces: "Text(\"A:A\")", "Int16(-4161)",
  // "Bool(true)", "Array[256]", "Object", "Empty".
  std::string describe() const;

  bool operator==(const Variant& other) const;

 private:
  std::variant<std::monostate, std::string, int16_t, int32_t, bool, double, VariantArray, ObjectRef> value_;
};

}  // namespace gm
