#include "cli/convert_options.h"

#include <gtest/gtest.h>

namespace gm::cli {
namespace {

TEST(ConvertOptions, ParsesEveryOption) {
  ParsedCommandLine p =
      parseConvertOptions({"--format", "fixed", "--fields", "4,10,5,2", "--start-row", "2", "--start-col", "-1",
                           "--no-autofit", "--no-autofilter", "--no-freeze", "--force", "--open", "in.txt", "out.xls"});
  ASSERT_TRUE(p.options) << p.error;
  const ConvertOptions& o = *p.options;
  EXPECT_EQ(o.format, SourceFormat::Fixed);
  EXPECT_EQ(o.fields, (std::vector<int16_t>{4, 10, 5, 2}));
  EXPECT_EQ(o.startRow, "2");
  EXPECT_EQ(o.startCol, "-1");
  EXPECT_FALSE(o.autoFit || o.autoFilter || o.freeze);
  EXPECT_TRUE(o.force && o.open);
  EXPECT_EQ(o.input, "in.txt");
  EXPECT_EQ(o.output, "out.xls");

  ParsedCommandLine d = parseConvertOptions({"-", "--", "--odd.csv"});
  ASSERT_TRUE(d.options);
  EXPECT_EQ(d.options->input, "-");
  EXPECT_EQ(d.options->output, "--odd.csv");
  EXPECT_EQ(d.options->format, SourceFormat::Csv);
  EXPECT_TRUE(d.options->autoFit && d.options->autoFilter && d.options->freeze && !d.options->force);
}

TEST(ConvertOptions, UsageErrors) {
  std::vector<std::vector<std::string>> bad = {
      {},
      {"--format", "xml", "a.csv"},
      {"--format"},
      {"--fields", "4,0", "--format", "fixed", "a.txt"},
      {"--fields", "4,,5", "--format", "fixed", "a.txt"},
      {"--fields", "40000", "--format", "fixed", "a.txt"},
      {"--fields", "4", "a.csv"},
      {"--start-row"},
      {"--bogus", "a.csv"},
      {"a", "b", "c"},
  };
  for (const auto& args : bad) {
    ParsedCommandLine p = parseConvertOptions(args);
    EXPECT_FALSE(p.options) << (args.empty() ? "(none)" : args[0]);
    EXPECT_FALSE(p.error.empty());
  }
}

}  // namespace
}  // namespace gm::cli
