// Replacing a workbook on a FAT file system, which has no hard links (as
// Windows shares have none): the old workbook stays where it is and the
// save renames its complete temporary over it, so nothing needs link().
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/fat_mount.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

TEST(ConvertOnFat, ReplacesAnExistingWorkbookWhereHardLinksFail) {
  TempDir dir;  // before the mount: it is unmounted before the folder goes
  FatMount fat(dir);
  if (!fat.mounted()) GTEST_SKIP() << "no FAT file system to test on: " << fat.whyNot();

  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  const std::string csv = "コード,備考\r\n00123,\"a,b\"\r\n=SUM(A1),１０～２０\r\n";
  const std::string old = "the previous workbook";
  const std::string input = TempDir::writeFile(fat.folder() + "/list.csv", csv);
  const std::string xls = TempDir::writeFile(fat.folder() + "/list.xls", old);
  ASSERT_EQ(TempDir::read(xls), old) << "the mount does not keep what is written";

  // What the save must not depend on: this file system refuses hard links.
  std::error_code linkError;
  std::filesystem::create_hard_link(xls, fat.folder() + "/linked.xls", linkError);
  ASSERT_TRUE(linkError) << "the mount allows hard links: the test proves nothing";

  // The same conversion on the ordinary file system, to compare with.
  ProcessResult reference =
      runProcess({GM_CONVERT_PROGRAM, TempDir::writeFile(dir / "list.csv", csv), dir / "reference.xls"}, 30, env);
  ASSERT_EQ(reference.exitCode, 0) << reference.errors;
  const std::string fresh = TempDir::read(dir / "reference.xls");

  ProcessResult replaced = runProcess({GM_CONVERT_PROGRAM, "--force", input}, 30, env);
  ASSERT_FALSE(replaced.timedOut);
  EXPECT_EQ(replaced.exitCode, 0) << replaced.errors;
  EXPECT_EQ(replaced.output, xls + "\n");
  const std::string now = TempDir::read(xls);
  EXPECT_EQ(now.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) << "not a compound file";
  EXPECT_GT(now.size(), old.size());
  EXPECT_TRUE(now == fresh) << now.size() << " bytes, not the " << fresh.size() << " of the same conversion elsewhere";
  EXPECT_EQ(TempDir::read(input), csv);
  EXPECT_EQ(TempDir::entriesOf(fat.folder()), (std::vector<std::string>{"list.csv", "list.xls"}));
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
}

}  // namespace
}  // namespace gm::test
