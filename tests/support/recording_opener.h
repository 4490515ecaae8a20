// A desktop that opens nothing: it notes each file it is asked to open and
// gives the outcome a test sets (a started program unless told otherwise).
#pragma once

#include <string>
#include <vector>

#include "platform/desktop_opener.h"

namespace gm::test {

class RecordingOpener : public DesktopOpener {
 public:
  std::vector<std::string> opened;
  OpenOutcome answer = OpenOutcome::started();
  OpenOutcome open(const std::string& path) override {
    opened.push_back(path);
    return answer;
  }
};

}  // namespace gm::test
