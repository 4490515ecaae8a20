// The members an automation object has, for clients that bind names before
// they call (IDispatch's GetIDsOfNames, which fails for an unknown name
// before anything runs). Each member has a fixed index for its class, and
// its parameters have fixed positions.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace gm {

class MemberDirectory {
 public:
  virtual ~MemberDirectory() = default;
  // The index of the member called `name` (letter case ignored), or nothing.
  virtual std::optional<size_t> find(std::string_view name) const = 0;
  // For an index that find() gave, or nothing when it is out of range.
  virtual std::optional<std::string_view> name(size_t index) const = 0;
  // The member's parameter names in declaration order.
  virtual std::vector<std::string_view> parameters(size_t index) const = 0;
};

}  // namespace gm
