#include "platform/console_text.h"

#include <windows.h>

#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/win32/wide_text.h"

namespace gm {
namespace {

// A stream buffer that writes whole characters to a console as UTF-16, a
// line (or 4 KB) at a time; bytes of a character not yet complete wait for
// the rest.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
    pending_ += traits_type::to_char_type(c);
    if (c == '\n' && sync() != 0) return traits_type::eof();
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize n) override {
    pending_.append(text, static_cast<size_t>(n));
    if ((std::memchr(text, '\n', static_cast<size_t>(n)) || pending_.size() >= 4096) && sync() != 0) return 0;
    return n;
  }

  int sync() override {
    size_t complete = completeUtf8Prefix(pending_);
    std::wstring wide = win32::widen(std::string_view(pending_).substr(0, complete));
    for (size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
      if (!::WriteConsoleW(console_, wide.data() + done, chunk, &written, nullptr) || written == 0) return -1;
      done += written;
    }
    pending_.erase(0, complete);
    return 0;
  }

 private:
  HANDLE console_;
  std::string pending_;
};

}  // namespace

void showUtf8OnTheConsole() {
  struct Stream {
    DWORD handle;
    std::ostream& stream;
  } streams[] = {{STD_OUTPUT_HANDLE, std::cout}, {STD_ERROR_HANDLE, std::cerr}};
  for (const Stream& s : streams) {
    HANDLE h = ::GetStdHandle(s.handle);
    DWORD mode = 0;
    if (h == nullptr || h == INVALID_HANDLE_VALUE || !::GetConsoleMode(h, &mode)) continue;  // a file or a pipe
    s.stream.flush();
    // Never freed: the streams write through it until the process ends
    // (std::cout is flushed after every destructor of the program's own).
    s.stream.rdbuf(new ConsoleBuffer(h));
  }
}

}  // namespace gm
