// A shared library loaded while the program runs, for a dependency that only
// some runs need: the program does not pay for loading it (and what it
// loads in turn) in the runs that never use it.
#pragma once

#include <memory>
#include <string>

namespace gm {

class SharedLibrary {
 public:
  virtual ~SharedLibrary() = default;
  // The address of the exported `name`, or nullptr when there is none.
  virtual void* symbol(const char* name) const = 0;
};

// Loads the library `soname` from the system's library path. Throws gm::Error
// 1004, whose description names the library and says why, when it cannot.
std::unique_ptr<SharedLibrary> loadSharedLibrary(const std::string& soname);

}  // namespace gm
