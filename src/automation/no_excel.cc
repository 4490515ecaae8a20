/*
 * Supplies installedExcel with a factory that refuses every identifier, so that callers get an
 * object rather than null.
 */
#include "automation/installed_excel.h"

#include "base/error.h"

namespace gm {
namespace {

class NoExcel : public ObjectFactory {
 public:
  ObjectRef createObject(const std::string&, const NamedArgs&) override { throw Error(err::kCannotCreateObject); }
};

}  // namespace

std::unique_ptr<ObjectFactory> installedExcel() { return std::make_unique<NoExcel>(); }

}  // namespace gm
