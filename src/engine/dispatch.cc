/*
 * Binds a call's arguments to a member's declared parameters, one slot per parameter, and reads
 * the bound values back as typed ones. The slots point into the caller's argument list, which must
 * outlive the Arguments built from it.
 */
#include "engine/dispatch.h"

#include <cmath>

#include "base/error.h"

namespace gm::engine {
const Variant& Arguments::required(size_t index) const {
  const Variant* v = find(index);
  if (!v) throw Error(err::kArgNotOptional);
  return *v;
}

namespace {
// An Empty value counts as left out, as in find(), so required() cannot throw later for a
// parameter declared required.
void checkRequired(const std::vector<Parameter>& parameters, const std::vector<const Variant*>& slots) {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].required && (!slots[i] || slots[i]->isEmpty())) throw Error(err::kArgNotOptional);
}
}  // namespace

Arguments bindPositional(const std::vector<Parameter>& parameters, const PositionalArgs& args) {
  // Must come first: the loop below writes one slot per argument without a bounds check.
  if (args.size() > parameters.size()) throw Error(err::kWrongArgumentCount);
  std::vector<const Variant*> slots(parameters.size(), nullptr);
  for (size_t i = 0; i < args.size(); ++i) slots[i] = &args[i];
  checkRequired(parameters, slots);
  return Arguments(std::move(slots));
}

Arguments bindNamed(const std::vector<Parameter>& parameters, const NamedArgs& args) {
  std::vector<const Variant*> slots(parameters.size(), nullptr);
  for (const NamedArg& arg : args) {
    size_t i = 0;
    while (i < parameters.size() && !sameIgnoringAsciiCase(parameters[i].name, arg.first)) ++i;
    if (i == parameters.size()) throw Error(err::kNamedArgNotFound);
    // A name given twice keeps the later value.
    slots[i] = &arg.second;
  }
  checkRequired(parameters, slots);
  return Arguments(std::move(slots));
}

int32_t asInteger(const Variant& value) {
  switch (value.kind()) {
    case VariantKind::Int16:
    case VariantKind::Int32: return value.int32();
    default: break;
  }
  throw Error(err::kTypeMismatch);
}

bool asBoolean(const Variant& value) {
  // Bool is tested first because asInteger() throws for it.
  if (value.kind() == VariantKind::Bool) return value.boolean();
  return asInteger(value) != 0;
}

const std::string& asText(const Variant& value) { return value.text(); }

}  // namespace gm::engine
