// Late binding for the engine's automation objects: each object lists its
// members once in a MemberTable, and get/call/set look the name up there
// (letter case ignored, as IDispatch does). Arguments are bound to the
// member's declared parameters by position (get) or by name (call), so the
// errors an automation client expects come from one place:
//   438 unknown member, or setting a member that cannot be set
//   448 a named argument the member does not declare
//   449 a required argument left out
//   450 more positional arguments than the member declares
//   13  a value of the wrong kind (from the value readers below)
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "automation/object.h"
#include "base/error.h"
#include "common/ascii_case.h"

namespace gm::engine {

struct Parameter {
  std::string_view name;
  bool required = false;
};

// The values bound to a member's parameters, in declaration order.
class Arguments {
 public:
  explicit Arguments(std::vector<const Variant*> slots) : slots_(std::move(slots)) {}
  // Nothing when the argument was left out (or passed as Empty).
  const Variant* find(size_t index) const {
    return index < slots_.size() && slots_[index] && !slots_[index]->isEmpty() ? slots_[index] : nullptr;
  }
  // Error 449 when left out.
  const Variant& required(size_t index) const;

 private:
  std::vector<const Variant*> slots_;
};

Arguments bindPositional(const std::vector<Parameter>& parameters, const PositionalArgs& args);
Arguments bindNamed(const std::vector<Parameter>& parameters, const NamedArgs& args);

// Value readers with the automation client's conversions: integers accept
// both integer kinds; booleans also accept integers (non-zero is
// true). Anything else is error 13.
int32_t asInteger(const Variant& value);
bool asBoolean(const Variant& value);
const std::string& asText(const Variant& value);

// One member. `read` answers a property read and a method call alike (an
// automation client may use either form); `assign` is set when the member
// can be set.
template <class Self>
struct Member {
  std::string_view name;
  std::vector<Parameter> parameters;
  Variant (Self::*read)(const Arguments&) = nullptr;
  void (Self::*assign)(const Variant&) = nullptr;
};

template <class Self>
class MemberTable : public MemberDirectory {
 public:
  MemberTable(std::initializer_list<Member<Self>> members) : members_(members) {}
  // Error 438 for a name the table does not list.
  const Member<Self>& member(std::string_view name) const {
    if (std::optional<size_t> index = find(name)) return members_[*index];
    throw Error(err::kUnknownMember);
  }

  std::optional<size_t> find(std::string_view name) const override {
    for (size_t i = 0; i < members_.size(); ++i)
      if (sameIgnoringAsciiCase(members_[i].name, name)) return i;
    return std::nullopt;
  }
  std::optional<std::string_view> name(size_t index) const override {
    if (index >= members_.size()) return std::nullopt;
    return members_[index].name;
  }
  std::vector<std::string_view> parameters(size_t index) const override {
    std::vector<std::string_view> names;
    if (index < members_.size())
      for (const Parameter& p : members_[index].parameters) names.push_back(p.name);
    return names;
  }

 private:
  std::vector<Member<Self>> members_;
};

// Base of every engine object: Self provides `static const
// MemberTable<Self>& members()`.
template <class Self>
class Dispatched : public Object {
 public:
  Variant get(const std::string& name, const PositionalArgs& args) override {
    return asAutomationCall([&] {
      const Member<Self>& m = Self::members().member(name);
      if (!m.read) throw Error(err::kUnknownMember);
      return (self().*m.read)(bindPositional(m.parameters, args));
    });
  }
  Variant call(const std::string& name, const NamedArgs& args) override {
    return asAutomationCall([&] {
      const Member<Self>& m = Self::members().member(name);
      if (!m.read) throw Error(err::kUnknownMember);
      return (self().*m.read)(bindNamed(m.parameters, args));
    });
  }
  void set(const std::string& name, const Variant& value) override {
    asAutomationCall([&] {
      const Member<Self>& m = Self::members().member(name);
      if (!m.assign) throw Error(err::kUnknownMember);
      (self().*m.assign)(value);
    });
  }
  const MemberDirectory* memberDirectory() const override { return &Self::members(); }

 private:
  // A call fails only with an automation error, as a server's would: out
  // of memory in the middle of an import is error 7, not an exception the
  // caller does not know.
  template <class Work>
  static auto asAutomationCall(Work work) -> decltype(work()) {
    try {
      return work();
    } catch (...) {
      throw currentFailure();
    }
  }

  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace gm::engine
