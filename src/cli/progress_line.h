// How far a long import has got, on one line of the terminal that redraws
// itself: "gridmorph-convert: big.csv: 45% read, 30000 rows". It shows only
// where the user watches (standard error is a terminal, and not -q) and
// only for an input large enough to take a while; it is gone again, the
// line blank, when the import ends or a message is to be written.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "cli/console_language.h"

namespace gm::cli {

// Smaller inputs are read in a few seconds at most.
inline constexpr uint64_t kProgressMinimumBytes = uint64_t{50} << 20;

class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  ProgressLine(std::ostream& err, bool enabled, Language language, Clock now = std::chrono::steady_clock::now)
      : err_(err), enabled_(enabled), language_(language), now_(std::move(now)) {}

  // An import of `totalBytes` (0: unknown) from the file the user knows as
  // `name` begins.
  void begin(std::string name, uint64_t totalBytes);
  // Redrawn at most a few times a second.
  void update(uint64_t bytesRead, int32_t rows);
  // Blanks the line when it shows; nothing more is drawn until the next
  // begin().
  void clear();

 private:
  std::ostream& err_;
  bool enabled_;
  Language language_;
  Clock now_;
  bool active_ = false;
  std::string name_;
  uint64_t total_ = 0;
  std::chrono::steady_clock::time_point next_{};
  size_t shownColumns_ = 0;  // of the text on the line
};

}  // namespace gm::cli
