#include "xlsx/libxlsxwriter.h"

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "common/error.h"
#include "platform/shared_library.h"

namespace gm::xlsx {
namespace {

// The library's name with its ABI version (its SONAME, read from the library
// found at build time), so that only the interface we were built for loads.
constexpr const char* kSoname = GM_XLSXWRITER_SONAME;

struct Loaded {
  std::unique_ptr<SharedLibrary> library;
  XlsxWriterLibrary functions;
};

Loaded load() {
  Loaded loaded{loadSharedLibrary(kSoname), {}};
  auto find = [&](auto& member, const char* name) {
    member = reinterpret_cast<std::remove_reference_t<decltype(member)>>(loaded.library->symbol(name));
    if (!member)
      throw Error(err::kApplicationDefined,
                  std::string("ライブラリ「") + kSoname + "」に関数 " + name + " がありません。");
  };
#define GM_XLSXWRITER_FIND(name) find(loaded.functions.name, #name);
  GM_XLSXWRITER_FUNCTIONS(GM_XLSXWRITER_FIND)
#undef GM_XLSXWRITER_FIND
  return loaded;
}

}  // namespace

const XlsxWriterLibrary& xlsxWriterLibrary() {
  static std::mutex mutex;
  static std::unique_ptr<Loaded> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  if (!loaded) loaded = std::make_unique<Loaded>(load());
  return loaded->functions;
}

}  // namespace gm::xlsx
