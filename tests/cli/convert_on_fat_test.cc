// Converting on a FAT file system served by fusefat: it has no hard links
// (as Windows shares have none), and the daemon mishandles some legal call
// sequences, losing clusters or looping for ever in its FAT. What the
// program does in the user's folder must stay clear of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/fat_mount.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

constexpr int kConversionSeconds = 30;

const std::string kCsv = "コード,備考\r\n00123,\"a,b\"\r\n=SUM(A1),１０～２０\r\n";

TEST(ConvertOnFat, ReplacesAnExistingWorkbookWhereHardLinksFail) {
  TempDir dir;  // before the mount: it is unmounted before the folder goes
  FatMount fat(dir);
  if (!fat.mounted()) GTEST_SKIP() << "no FAT file system to test on: " << fat.whyNot();

  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  const std::string old = "the previous workbook";
  const std::string input = TempDir::writeFile(fat.folder() + "/list.csv", kCsv);
  const std::string xls = TempDir::writeFile(fat.folder() + "/list.xls", old);
  ASSERT_EQ(TempDir::read(xls), old) << "the mount does not keep what is written";

  // What the save must not depend on: this file system refuses hard links.
  std::error_code linkError;
  std::filesystem::create_hard_link(xls, fat.folder() + "/linked.xls", linkError);
  ASSERT_TRUE(linkError) << "the mount allows hard links: the test proves nothing";

  // The same conversion on the ordinary file system, to compare with.
  ProcessResult reference = runProcess(
      {GM_CONVERT_PROGRAM, TempDir::writeFile(dir / "list.csv", kCsv), dir / "reference.xls"}, kConversionSeconds, env);
  ASSERT_EQ(reference.exitCode, 0) << reference.errors;
  const std::string fresh = TempDir::read(dir / "reference.xls");

  ProcessResult replaced = fat.run({GM_CONVERT_PROGRAM, "--force", input}, kConversionSeconds, env);
  ASSERT_FALSE(replaced.timedOut) << fat.whyNot();
  EXPECT_EQ(replaced.exitCode, 0) << replaced.errors;
  EXPECT_EQ(replaced.output, xls + "\n");
  const std::string now = TempDir::read(xls);
  EXPECT_EQ(now.substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) << "not a compound file";
  EXPECT_GT(now.size(), old.size());
  EXPECT_TRUE(now == fresh) << now.size() << " bytes, not the " << fresh.size() << " of the same conversion elsewhere";
  EXPECT_EQ(TempDir::read(input), kCsv);
  EXPECT_EQ(TempDir::entriesOf(fat.folder()), (std::vector<std::string>{"list.csv", "list.xls"}));
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());
}

// A user converting the same file again and again, to both formats: the
// daemon once looped in its FAT on the second run, after files beside the
// input had been rewritten in place and removed. Each run has a limit (a
// run held by the daemon fails the test), the folder holds nothing but the
// user's files after each, and the image is sound at the end.
TEST(ConvertOnFat, RepeatedReplacementsLeaveOnlyTheWorkbooksAndASoundImage) {
  TempDir dir;
  FatMount fat(dir);
  if (!fat.mounted()) GTEST_SKIP() << "no FAT file system to test on: " << fat.whyNot();
  const std::string fsck = FatMount::findProgram("fsck.fat");
  ASSERT_FALSE(fsck.empty()) << "dosfstools has mkfs.vfat but no fsck.fat";

  std::filesystem::create_directory(dir / "tmp");
  const std::vector<std::string> env = {"TMPDIR=" + dir / "tmp"};
  const std::string input = TempDir::writeFile(fat.folder() + "/list.csv", kCsv);
  const std::string xls = fat.folder() + "/list.xls", xlsx = fat.folder() + "/out.xlsx";
  ProcessResult reference = runProcess(
      {GM_CONVERT_PROGRAM, TempDir::writeFile(dir / "list.csv", kCsv), dir / "reference.xls"}, kConversionSeconds, env);
  ASSERT_EQ(reference.exitCode, 0) << reference.errors;

  struct Step {
    std::vector<std::string> args;
    std::string workbook;
    std::vector<std::string> entries;  // the folder's afterwards
  };
  const std::vector<std::string> withXls = {"list.csv", "list.xls"}, withBoth = {"list.csv", "list.xls", "out.xlsx"};
  const Step steps[] = {
      {{input}, xls, withXls},
      {{"--force", input}, xls, withXls},
      {{"--force", input}, xls, withXls},
      {{input, xlsx}, xlsx, withBoth},
      {{"--force", input, xlsx}, xlsx, withBoth},
      {{"--force", input, xlsx}, xlsx, withBoth},
      {{"--force", input}, xls, withBoth},
  };
  int number = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("conversion " + std::to_string(++number) + " of " + std::to_string(std::size(steps)));
    std::vector<std::string> args = {GM_CONVERT_PROGRAM};
    args.insert(args.end(), step.args.begin(), step.args.end());
    ProcessResult r = fat.run(args, kConversionSeconds, env);
    ASSERT_FALSE(r.timedOut) << fat.whyNot();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.output, step.workbook + "\n");
    ASSERT_EQ(TempDir::entriesOf(fat.folder()), step.entries);
  }
  EXPECT_TRUE(TempDir::read(xls) == TempDir::read(dir / "reference.xls")) << "not the workbook made elsewhere";
  // A whole zip: it ends in its end record (the library writes no comment).
  const std::string zip = TempDir::read(xlsx);
  EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
  ASSERT_GE(zip.size(), 22u);
  EXPECT_EQ(zip.substr(zip.size() - 22, 4), "PK\x05\x06") << "the zip does not end in its end record";
  EXPECT_EQ(TempDir::read(input), kCsv);
  EXPECT_TRUE(TempDir::entriesOf(dir / "tmp").empty());

  fat.unmount();
  ProcessResult checked = runProcess({fsck, "-n", fat.image()}, kConversionSeconds);
  EXPECT_EQ(checked.exitCode, 0) << "fsck.fat finds the image damaged:\n" << checked.output << checked.errors;
}

}  // namespace
}  // namespace gm::test
