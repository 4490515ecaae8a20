// Reading our files back with xlrd through read_back.py, for tests here and
// for end-to-end tests elsewhere. Each line of the result is one JSON array
// (see read_back.py); the helpers below build the expected lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace gm::test {

// From the source tree's path, not __FILE__: packagers' builds rewrite that
// to a relative one (-ffile-prefix-map).
inline std::string readBackScript() { return (std::filesystem::path(GM_TESTS_DIR) / "xls" / "read_back.py").string(); }

struct ReadBack {
  ProcessResult process;
  std::vector<std::string> lines;
  bool ok() const { return process.exitCode == 0 && !process.timedOut; }
};

inline ReadBack readBack(const std::string& xlsPath, bool digest = false, int timeoutSeconds = 60) {
  std::vector<std::string> args = {"/usr/bin/python3", readBackScript(), xlsPath};
  if (digest) args.push_back("--digest");
  ReadBack r{runProcess(args, timeoutSeconds), {}};
  std::istringstream in(r.process.output);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

// A JSON string as Python's json.dumps(ensure_ascii=False) writes it.
inline std::string jsonText(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

inline std::string cellLine(int sheet, int row, int col, const std::string& text, const std::string& format = "@") {
  return "[\"cell\"," + std::to_string(sheet) + "," + std::to_string(row) + "," + std::to_string(col) + "," +
         jsonText(text) + "," + jsonText(format) + "]";
}

// CRC-32 (the zlib one), to compare with the digest lines.
inline uint32_t crc32Update(uint32_t crc, const std::string& data) {
  static const auto table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace gm::test
