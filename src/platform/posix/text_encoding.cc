/*
 * Converts text between CP932 and UTF-8 with iconv, appending to the caller's string. Each
 * function returns how many input bytes were converted, so a result below the input's length marks
 * where conversion stopped, and 0 also stands for a converter that could not be opened.
 */
#include "platform/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace gm {
namespace {

// glibc's iconv "CP932" is Microsoft's mapping with the NEC and IBM
// extensions. One converter per direction and thread: an iconv_t is not
// thread-safe.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  size_t convert(std::string_view in, std::string& out) {
    if (!ok()) return 0;
    // The converter is reused, so state left by an earlier text is cleared first.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      // E2BIG only means the buffer is full, and the loop goes on. Another error ends it: a bad
      // byte after three good ASCII ones gives 3.
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) break;
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    return in.size() - srcLeft;
  }

 private:
  iconv_t cd_;
};

}  // namespace

size_t convertCp932ToUtf8(std::string_view in, std::string& out) {
  thread_local Converter c("UTF-8", "CP932");
  return c.convert(in, out);
}

size_t convertUtf8ToCp932(std::string_view in, std::string& out) {
  thread_local Converter c("CP932", "UTF-8");
  return c.convert(in, out);
}

}  // namespace gm
