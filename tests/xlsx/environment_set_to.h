// Sets an environment variable for as long as the object lives (unsets it
// for a null value), and puts back what was there.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace gm::test {

class EnvironmentSetTo {
 public:
  EnvironmentSetTo(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    set(value);
  }
  ~EnvironmentSetTo() { set(old_ ? old_->c_str() : nullptr); }
  EnvironmentSetTo(const EnvironmentSetTo&) = delete;
  EnvironmentSetTo& operator=(const EnvironmentSetTo&) = delete;

  // The variable that names the temporary folder (platform/file_system.h).
#ifdef _WIN32
  static constexpr const char* kTemporaryFolder = "TMP";
#else
  static constexpr const char* kTemporaryFolder = "TMPDIR";
#endif

 private:
  void set(const char* value) {
#ifdef _WIN32
    ::_putenv_s(name_.c_str(), value ? value : "");  // "" removes it
#else
    value ? ::setenv(name_.c_str(), value, 1) : ::unsetenv(name_.c_str());
#endif
  }

  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace gm::test
