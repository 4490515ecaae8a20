// A fresh temporary folder per test, removed with everything in it. Paths
// are UTF-8 on every system (platform/utf8_path.h).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "platform/path_parts.h"
#include "platform/utf8_path.h"
#include "support/platform/file_modes.h"

namespace gm::test {

class TempDir {
 public:
  // A new folder "gridmorph-test-<16 random hex digits>" in the system's
  // temporary folder, for its owner alone. Creating a folder fails when the
  // name is taken, so a name another test (or process) holds is never shared:
  // the next one is tried.
  TempDir() {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0;; ++attempt) {
      fs::path candidate = base / ("gridmorph-test-" + randomHex());
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) {
        fs::permissions(candidate, fs::perms::owner_all);
        path_ = utf8Of(candidate);
        return;
      }
      if ((ec && ec != std::errc::file_exists) || attempt == 100)
        throw fs::filesystem_error("cannot make a temporary folder", candidate, ec);
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(utf8Path(path_), ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // `name` (which may hold "/" between folders) in the folder, in the
  // system's own form, as the program writes paths ("\" throughout on
  // Windows).
  std::string operator/(const std::string& name) const { return nativePath(joinPath(path_, name)); }

  // Writes `bytes` to the file `name` inside the folder; gives its path.
  std::string write(const std::string& name, const std::string& bytes) const { return writeFile(*this / name, bytes); }
  // The same for a file the system takes for hidden: `name` begins with "."
  // (which hides it on POSIX), and on Windows it has the hidden attribute.
  std::string writeHidden(const std::string& name, const std::string& bytes) const {
    std::string path = write(name, bytes);
    hideFile(path);
    return path;
  }
  static std::string writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(utf8Path(path), std::ios::binary) << bytes;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(utf8Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in `folder`, sorted (none for a folder that is not there).
  static std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static std::string randomHex() {
    // Seeded per thread from the system's entropy and the clock, in case the
    // former is a fixed sequence.
    thread_local std::mt19937_64 engine(
        std::random_device{}() ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char kDigits[] = "0123456789abcdef";
    uint64_t bits = engine();
    std::string hex(16, '0');
    for (char& digit : hex) {
      digit = kDigits[bits & 0xF];
      bits >>= 4;
    }
    return hex;
  }

  std::string path_;
};

}  // namespace gm::test
