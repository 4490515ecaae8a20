#include "support/platform/file_modes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace gm::test {

unsigned fileCreationMask() {
  // The mask can only be read by setting it; it is put straight back.
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

unsigned setFileCreationMask(unsigned mask) { return ::umask(static_cast<mode_t>(mask)); }

bool makeNamedPipe(const std::string& path, unsigned permissions) {
  return ::mkfifo(path.c_str(), static_cast<mode_t>(permissions)) == 0;
}

void hideFile(const std::string&) {}

bool canExecute(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

bool canReadAndWrite(const std::string& path) { return ::access(path.c_str(), R_OK | W_OK) == 0; }

}  // namespace gm::test
