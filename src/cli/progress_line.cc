#include "cli/progress_line.h"

#include <algorithm>

#include "base/message.h"

namespace gm::cli {
namespace {

constexpr std::chrono::milliseconds kRedrawInterval{200};

// The columns a terminal gives `text`: two for the wide characters of East
// Asian scripts (from U+1100 on, near enough), one for the rest.
size_t columnsOf(const std::string& text) {
  size_t columns = 0;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    // Three-byte sequences start at U+0800; those from E1 84 80 (U+1100) on
    // are wide.
    bool wide = length == 4 ||
                (length == 3 &&
                 (b > 0xE1 || (b == 0xE1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x84)));
    columns += wide ? 2 : 1;
    i += length;
  }
  return columns;
}

}  // namespace

void ProgressLine::begin(std::string name, uint64_t totalBytes) {
  clear();
  active_ = enabled_ && totalBytes > kProgressMinimumBytes;
  name_ = std::move(name);
  total_ = totalBytes;
  next_ = now_();
}

void ProgressLine::update(uint64_t bytesRead, int32_t rows) {
  if (!active_) return;
  auto now = now_();
  if (now < next_) return;
  next_ = now + kRedrawInterval;
  int percent = static_cast<int>(std::min<uint64_t>(bytesRead, total_) * 100 / total_);
  std::string text = "gridmorph-convert: " + render(Message(MessageId::kProgress, {name_, percent, rows}), language_);
  size_t columns = columnsOf(text);
  err_ << '\r' << text;
  if (columns < shownColumns_) err_ << std::string(shownColumns_ - columns, ' ');
  err_ << std::flush;
  shownColumns_ = std::max(shownColumns_, columns);
}

void ProgressLine::clear() {
  if (shownColumns_ > 0) err_ << '\r' << std::string(shownColumns_, ' ') << '\r' << std::flush;
  shownColumns_ = 0;
  active_ = false;
}

}  // namespace gm::cli
