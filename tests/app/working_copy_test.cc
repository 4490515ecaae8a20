/*
 * Checks how findWorkingCopyName picks a free .txt name beside the input file. The fake file
 * system is just a set of taken names, so a case decides which candidates are blocked and compares
 * the name that comes back, or the absence of one.
 */
#include "app/working_copy.h"

#include <gtest/gtest.h>

#include <set>

namespace gm {
namespace {

// Only `exists` matters to the search.
class NamesFileSystem : public FileSystem {
 public:
  std::set<std::string> names;
  bool exists(const std::string& p) override { return names.count(p) > 0; }
  bool entryExists(const std::string& p) override { return names.count(p) > 0; }
  void copyToNewFile(const std::string&, const std::string&) override {}
  void removeFile(const std::string&) override {}
  bool sameFile(const std::string&, const std::string&) override { return false; }
  bool folderWritable(const std::string&) override { return true; }
  std::string createPrivateFolder() override { return "/private"; }
  void removeEmptyFolder(const std::string&) override {}
};

// The extension is replaced by .txt wherever it occurs in the file name, with case respected:
// report.csv.csv gives report.txt.txt, but Data.Csv.csv keeps its .Csv. If the result is taken,
// (1), (2) and so on are tried before the extension.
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
    fs.names = c.taken;
    EXPECT_EQ(findWorkingCopyName(fs, c.path, c.ext, ""), c.expected) << c.path;
  }
}

TEST(WorkingCopy, LastCandidateIs1000AndTheOutputIsSkipped) {
  NamesFileSystem fs;
  fs.names.insert("/d/a.txt");
  // Blocks (1) to (999) besides the plain name, so that only the last candidate is free.
  for (int n = 1; n < 1000; ++n) fs.names.insert("/d/a(" + std::to_string(n) + ").txt");
  EXPECT_EQ(findWorkingCopyName(fs, "/d/a.txt", ".txt", ""), "/d/a(1000).txt");
  fs.names.insert("/d/a(1000).txt");
  EXPECT_EQ(findWorkingCopyName(fs, "/d/a.txt", ".txt", ""), std::nullopt);  // (1001) is never tried

  NamesFileSystem empty;
  // Nothing exists here, yet a.txt is passed over because the last argument names it as the
  // output.
  EXPECT_EQ(findWorkingCopyName(empty, "/d/a.csv", ".csv", "/d/a.txt"), "/d/a(1).txt");
}

}  // namespace
}  // namespace gm
