/*
 * Keeps one process-wide map from working path to shown path, which scope objects fill and empty
 * under a mutex.
 */
#include "common/shown_names.h"

#include <map>
#include <mutex>

namespace gm {
namespace {

std::mutex gMutex;
std::map<std::string, std::string>& shownNames() {
  static std::map<std::string, std::string> names;
  return names;
}

}  // namespace

ShownAs::ShownAs(std::string path, std::string shown) : path_(std::move(path)) {
  std::lock_guard lock(gMutex);
  // Keep one live scope per path: a second overwrites this entry, and the first to end erases it.
  shownNames()[path_] = std::move(shown);
}

ShownAs::~ShownAs() {
  std::lock_guard lock(gMutex);
  shownNames().erase(path_);
}

std::string shownPathOf(const std::string& path) {
  std::lock_guard lock(gMutex);
  auto it = shownNames().find(path);
  return it == shownNames().end() ? path : it->second;
}

}  // namespace gm
