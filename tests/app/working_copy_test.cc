/*
 * Checks the search for a free name for a working copy, using a file system that knows just the
 * names a test puts into it. The input's extension is turned into .txt within the file name, and
 * numbered names follow when that one is taken. The search ends without a result after number
 * 1000.
 */
#include "app/working_copy.h"

#include <gtest/gtest.h>

#include <set>

#include "support/faulty_file_system.h"

namespace gm {
namespace {

// Only the names matter to the search: they exist as the test says.
struct NamesFileSystem : test::FaultyFileSystem {
  // Gives `existing` an empty set to start with, so that tests can insert through it straight
  // away.
  NamesFileSystem() { existing.emplace(); }
};

// Each occurrence of the extension in the file name is replaced, with case respected:
// report.csv.csv becomes report.txt.txt, but Data.Csv.csv keeps its ".Csv".
TEST(WorkingCopy, CandidatesFollowTheInputName) {
  struct Case {
    std::string path, ext;
    std::set<std::string> taken;
    std::string expected;
  } cases[] = {
      {"/data/list.csv", ".csv", {"/data/list.csv"}, "/data/list.txt"},
      {"/data/list.txt", ".txt", {"/data/list.txt"}, "/data/list(1).txt"},
      {"/data/list.txt", ".txt", {"/data/list.txt", "/data/list(1).txt"}, "/data/list(2).txt"},
      {"/data/list", "", {"/data/list"}, "/data/list.txt"},
      {"/data/list", "", {"/data/list", "/data/list.txt"}, "/data/list(1).txt"},
      {"/data/report.csv.csv", ".csv", {}, "/data/report.txt.txt"},
      {"/data/Data.Csv.csv", ".csv", {}, "/data/Data.Csv.txt"},
      // Only the file name is searched: the copy stays beside the input.
      {"/x.csv/a.csv", ".csv", {}, "/x.csv/a.txt"},
      {"/a.csv.d/list.csv", ".csv", {}, "/a.csv.d/list.txt"},
  };
  for (const Case& c : cases) {
    NamesFileSystem fs;
    fs.existing = c.taken;
    EXPECT_EQ(findWorkingCopyName(fs, c.path, c.ext, ""), c.expected) << c.path;
  }
}

TEST(WorkingCopy, LastCandidateIs1000AndTheOutputIsSkipped) {
  NamesFileSystem fs;
  fs.existing->insert("/d/a.txt");
  // Takes (1) to (999), leaving (1000) as the one candidate still free.
  for (int n = 1; n < 1000; ++n) fs.existing->insert("/d/a(" + std::to_string(n) + ").txt");
  EXPECT_EQ(findWorkingCopyName(fs, "/d/a.txt", ".txt", ""), "/d/a(1000).txt");
  fs.existing->insert("/d/a(1000).txt");
  EXPECT_EQ(findWorkingCopyName(fs, "/d/a.txt", ".txt", ""), std::nullopt);  // (1001) is never tried

  NamesFileSystem empty;
  // The output name is passed over although no such file exists yet.
  EXPECT_EQ(findWorkingCopyName(empty, "/d/a.csv", ".csv", "/d/a.txt"), "/d/a(1).txt");
}

}  // namespace
}  // namespace gm
