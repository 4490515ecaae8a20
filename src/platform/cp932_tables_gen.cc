// Prints the CP932 lookup tables as the initializer of a Cp932Tables, for
// the build to compile into the program (platform/cp932_build.h).
#include <cstdio>

#include "platform/cp932_build.h"

namespace {

void printValues(const char16_t* values, int count) {
  std::printf("{");
  for (int i = 0; i < count; ++i) std::printf("%s0x%04X", i == 0 ? "\n" : i % 16 ? ", " : ",\n", unsigned{values[i]});
  std::printf("}");
}

}  // namespace

int main() {
  const gm::Cp932Tables t = gm::buildCp932Tables();
  std::printf("{");
  printValues(t.single, 256);
  std::printf(",\n{");
  for (int i = 0; i < 256; ++i) std::printf("%s%u", i == 0 ? "" : i % 16 ? ", " : ",\n", unsigned{t.leadRow[i]});
  std::printf("},\n{");
  for (int row = 0; row < gm::Cp932Tables::kLeadRows; ++row) {
    if (row) std::printf(",\n");
    printValues(t.pair[row], 256);
  }
  std::printf("}}\n");
  return std::ferror(stdout) ? 1 : 0;
}
