// A real conversion's progress, as the desktop program's services hear it:
// the import's part, then the save's, each share no smaller than the one
// before, the save's rows counted up to its end.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "real_engine.h"

namespace gm {
namespace {

TEST(ConversionProgress, TheImportThenTheSaveEachOnTheirShareOfTheWhole) {
  struct Case {
    const char* output;
    double importShare;  // engine/progress_shares.h
  };
  std::vector<Case> cases = {{"list.xls", 0.7}};
#ifdef GM_WITH_XLSX
  cases.push_back({"list.xlsx", 0.1});
#endif
  // Enough rows for several reports of the import and the writers.
  std::string text;
  for (int i = 0; i < 15000; ++i) text += std::to_string(i) + ",東京,00" + std::to_string(i) + "\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    test::Conversion conversion;
    ASSERT_EQ(conversion.run(text, conversion.dir / c.output), kExportSaved);
    const std::vector<double>& shares = conversion.ui.progress;
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LE(shares.front(), c.importShare);
    EXPECT_NE(std::find(shares.begin(), shares.end(), c.importShare), shares.end());  // the whole file read
    EXPECT_GT(shares.back(), c.importShare + (1.0 - c.importShare) * 0.9);
    EXPECT_LE(shares.back(), 1.0);
  }
}

}  // namespace
}  // namespace gm
