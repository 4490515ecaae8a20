/*
 * Loads a shared library and returns an object that owns its handle; destroying the object closes
 * the handle, so it must outlive every use of its symbols.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

#include "base/error.h"

namespace gm {
namespace {

class PosixSharedLibrary : public SharedLibrary {
 public:
  explicit PosixSharedLibrary(void* handle) : handle_(handle) {}
  ~PosixSharedLibrary() override { ::dlclose(handle_); }
  void* symbol(const char* name) const override { return ::dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

std::unique_ptr<SharedLibrary> loadSharedLibrary(const std::string& soname) {
  // RTLD_NOW makes an unresolved function fail here, not at its first call.
  void* handle = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message on returning it, so one call is kept.
    const char* why = ::dlerror();
    throw Error(err::kApplicationDefined,
                Message(MessageId::kLibraryNotLoaded,
                        {soname, why ? Message::verbatim(why) : Message(MessageId::kReasonUnknown)}));
  }
  return std::make_unique<PosixSharedLibrary>(handle);
}

}  // namespace gm
