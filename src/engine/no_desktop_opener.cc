/*
 * Supplies a DesktopOpener that opens nothing and reports false, as one shared instance.
 */
#include "engine/embedded_excel.h"

namespace gm::engine {
namespace {

class NoDesktopOpener : public DesktopOpener {
 public:
  bool open(const std::string&) override { return false; }
};

}  // namespace

DesktopOpener& noDesktopOpener() {
  static NoDesktopOpener opener;
  return opener;
}

}  // namespace gm::engine
