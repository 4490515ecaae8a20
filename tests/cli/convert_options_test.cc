/*
 * Checks the command line parser, which turns a list of arguments into either a set of options or
 * one usage error. The result carries both: `options` is empty when parsing failed, and `error`
 * then tells the kind, the argument concerned and, for a bad number, its value. The tests cover
 * the defaults, the accepted spellings, and the rules on which inputs, outputs and options go
 * together.
 */
#include "cli/convert_options.h"

#include <gtest/gtest.h>

namespace gm::cli {
namespace {

// Joins the arguments into a label for failure messages; an empty list becomes "(none)" so that
// its row can still be recognised.
std::string describe(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
  return text.empty() ? "(none)" : text;
}

TEST(ConvertOptions, ParsesEveryOption) {
  // The -1 after --start-col begins with a dash but is the value of that option, because an option
  // that needs a value takes the next argument. Of the two names left over, the first is the input
  // and the second the output.
  ParsedCommandLine p = parseConvertOptions({"--format", "fixed", "--fields", "4,10,5,2", "--start-row", "2",
                                             "--start-col", "-1", "--no-autofit", "--no-autofilter", "--no-freeze",
                                             "--force", "--open", "--excel", "-q", "in.txt", "out.xls"});
  // Stops the test before the options are dereferenced, and prints the error as a number and
  // subject to show what was refused.
  ASSERT_TRUE(p.options) << static_cast<int>(p.error.kind) << " " << p.error.subject;
  const ConvertOptions& o = *p.options;
  EXPECT_EQ(o.format, SourceFormat::Fixed);
  EXPECT_EQ(o.fields, (std::vector<int16_t>{4, 10, 5, 2}));
  EXPECT_EQ(o.startRow, 2);
  EXPECT_EQ(o.startCol, -1);
  EXPECT_FALSE(o.autoFit || o.autoFilter || o.freeze);
  EXPECT_TRUE(o.force && o.open && o.quiet);
  EXPECT_EQ(o.program, SpreadsheetProgram::Excel);
  EXPECT_EQ(o.inputs, (std::vector<std::string>{"in.txt"}));
  EXPECT_EQ(o.output, "out.xls");
  EXPECT_FALSE(o.outputDir);

  // With a single input and nothing else, this checks the defaults. The output name stays unset,
  // so working one out is left to the code that uses the options.
  ParsedCommandLine d = parseConvertOptions({"in.csv"});
  ASSERT_TRUE(d.options);
  EXPECT_EQ(d.options->format, SourceFormat::Csv);
  EXPECT_EQ(d.options->startRow, 0);
  EXPECT_FALSE(d.options->output);
  EXPECT_TRUE(d.options->autoFit && d.options->autoFilter && d.options->freeze);
  EXPECT_FALSE(d.options->force || d.options->open || d.options->quiet);
  EXPECT_EQ(d.options->program, SpreadsheetProgram::BuiltIn);
}

// The GNU conventions: a value after "=" or as the next argument, long
// options shortened to a prefix that names one, options after the names,
// "--" ending the options and "-" a name; a repeated option replaces the
// earlier one.
TEST(ConvertOptions, FollowsTheGnuConventions) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> inputs;
    // Set only when a second name is given without an output folder. After "--" even "--odd.csv"
    // is such a name, and "-" counts as a name in both places.
    std::optional<std::string> output;
    // A repeated --fields replaces the whole list: "3,3" followed by "2" leaves {2}, not three
    // widths.
    std::vector<int16_t> fields;
    // "--start-r" is enough for --start-row, as --start-col no longer matches it.
    int16_t startRow;
    SourceFormat format;
  } cases[] = {
      {{"--start-row=3", "in.csv"}, {"in.csv"}, std::nullopt, {}, 3, SourceFormat::Csv},
      {{"--start-row", "3", "in.csv"}, {"in.csv"}, std::nullopt, {}, 3, SourceFormat::Csv},
      {{"--start-r=3", "--form", "tsv", "in.tsv"}, {"in.tsv"}, std::nullopt, {}, 3, SourceFormat::Tsv},
      {{"in.csv", "out.xls", "--start-row", "4"}, {"in.csv"}, "out.xls", {}, 4, SourceFormat::Csv},
      {{"--start-row", "-1", "in.csv"}, {"in.csv"}, std::nullopt, {}, -1, SourceFormat::Csv},
      {{"--format=fixed", "--fields", "3,3", "--fields=2", "in.txt"},
       {"in.txt"},
       std::nullopt,
       {2},
       0,
       SourceFormat::Fixed},
      {{"--format", "tsv", "--format", "csv", "--start-row=9", "--start-row=1", "in"},
       {"in"},
       std::nullopt,
       {},
       1,
       SourceFormat::Csv},
      {{"-", "--", "--odd.csv"}, {"-"}, "--odd.csv", {}, 0, SourceFormat::Csv},
      {{"--", "-h"}, {"-h"}, std::nullopt, {}, 0, SourceFormat::Csv},
      {{"-", "-"}, {"-"}, "-", {}, 0, SourceFormat::Csv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.args));
    ParsedCommandLine p = parseConvertOptions(c.args);
    ASSERT_TRUE(p.options) << static_cast<int>(p.error.kind) << " " << p.error.subject;
    EXPECT_EQ(p.options->inputs, c.inputs);
    EXPECT_EQ(p.options->output, c.output);
    EXPECT_EQ(p.options->fields, c.fields);
    EXPECT_EQ(p.options->startRow, c.startRow);
    EXPECT_EQ(p.options->format, c.format);
  }
}

TEST(ConvertOptions, SeveralInputsGoToTheOutputFolder) {
  // With an output folder given, every name is an input, so two names no longer mean input and
  // output. In "-qoout" the q is a flag, and the o takes the rest, "out", as its value.
  for (auto args : std::vector<std::vector<std::string>>{
           {"-o", "out", "a.csv", "b.csv"}, {"a.csv", "--output-dir=out", "b.csv"}, {"-qoout", "a.csv", "b.csv"}}) {
    ParsedCommandLine p = parseConvertOptions(args);
    ASSERT_TRUE(p.options) << describe(args);
    EXPECT_EQ(p.options->outputDir, "out") << describe(args);
    EXPECT_EQ(p.options->inputs, (std::vector<std::string>{"a.csv", "b.csv"})) << describe(args);
    EXPECT_FALSE(p.options->output) << describe(args);
  }
}

TEST(ConvertOptions, HelpAndVersionNeedNoInput) {
  // Asking for help succeeds although there is no input, which would otherwise be an error.
  EXPECT_TRUE(parseConvertOptions({"--help"}).options->help);
  // Three names without an output folder are refused elsewhere in these tests, but help takes
  // precedence even when it comes last.
  EXPECT_TRUE(parseConvertOptions({"a", "b", "c", "-h"}).options->help);
  EXPECT_TRUE(parseConvertOptions({"--vers"}).options->version);
}

TEST(ConvertOptions, UsageErrors) {
  using Kind = UsageError::Kind;
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    // The part of the command line at fault. Shortened long options are reported by their full
    // name, so "--qu=1" gives "--quiet"; in a cluster only the bad letter is named, so "-qx" gives
    // "-x". It is empty when the combination is wrong rather than one argument.
    std::string subject;
  } cases[] = {
      {{}, Kind::NoInput, ""},
      {{"--force"}, Kind::NoInput, ""},
      {{"--bogus", "a.csv"}, Kind::UnknownOption, "--bogus"},
      {{"--bogus=1", "a.csv"}, Kind::UnknownOption, "--bogus"},
      {{"-x", "a.csv"}, Kind::UnknownOption, "-x"},
      {{"--force", "-qx", "a.csv"}, Kind::UnknownOption, "-x"},
      {{"--start", "3", "a.csv"}, Kind::AmbiguousOption, "--start"},
      {{"--no-auto", "a.csv"}, Kind::AmbiguousOption, "--no-auto"},
      {{"--force=yes", "a.csv"}, Kind::UnexpectedValue, "--force"},
      {{"--qu=1", "a.csv"}, Kind::UnexpectedValue, "--quiet"},
      {{"a.csv", "--start-row"}, Kind::MissingValue, "--start-row"},
      {{"a.csv", "--format"}, Kind::MissingValue, "--format"},
      {{"a.csv", "--output"}, Kind::MissingValue, "--output-dir"},
      {{"a.csv", "-o"}, Kind::MissingValue, "-o"},
      {{"a.csv", "-qo"}, Kind::MissingValue, "-o"},
      {{"--format", "xml", "a.csv"}, Kind::BadFormat, "xml"},
      {{"--format", "fixed", "--fields", "4,0", "a.txt"}, Kind::BadFields, "4,0"},
      {{"--format", "fixed", "--fields", "4,,5", "a.txt"}, Kind::BadFields, "4,,5"},
      {{"--format", "fixed", "--fields", "4,", "a.txt"}, Kind::BadFields, "4,"},
      {{"--format", "fixed", "--fields", "32768", "a.txt"}, Kind::BadFields, "32768"},
      {{"--format", "fixed", "--fields", " 4", "a.txt"}, Kind::BadFields, " 4"},
      {{"--start-row", "x", "a.csv"}, Kind::BadNumber, "--start-row"},
      {{"--start-row", "32768", "a.csv"}, Kind::BadNumber, "--start-row"},
      {{"--start-col=-32769", "a.csv"}, Kind::BadNumber, "--start-col"},
      {{"--start-col=", "a.csv"}, Kind::BadNumber, "--start-col"},
      {{"--start-row", "1.5", "a.csv"}, Kind::BadNumber, "--start-row"},
      {{"--start-row", "3x", "a.csv"}, Kind::BadNumber, "--start-row"},
      {{"--fields", "4", "a.csv"}, Kind::FieldsWithoutFixed, ""},
      {{"--format", "fixed", "a.txt"}, Kind::FixedWithoutFields, ""},
      {{"a", "b", "c"}, Kind::SeveralInputsNeedOutputDir, ""},
      {{"-"}, Kind::StandardInputNeedsOutput, ""},
      {{"-o", "out", "-"}, Kind::StandardInputNeedsOutput, ""},
      {{"-o", "out", "-", "a.csv", "-"}, Kind::StandardInputTwice, ""},
      {{"--open", "a.csv", "-"}, Kind::OpenStandardOutput, ""},
  };
  // Prefixes fail when they fit two options: "--start" fits --start-row and --start-col. Numbers
  // must fit int16_t, so 32768 and -32769 are each one step too far, and the whole text must be a
  // number. Field widths must also be above 0, and an empty part, as in "4,", is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.args));
    ParsedCommandLine p = parseConvertOptions(c.args);
    // Has to hold before the error is looked at, since the error describes only a failed parse.
    ASSERT_FALSE(p.options);
    EXPECT_EQ(p.error.kind, c.kind);
    EXPECT_EQ(p.error.subject, c.subject);
  }
  // For a bad number the subject names the option, so the rejected text is kept separately in
  // `value`.
  EXPECT_EQ(parseConvertOptions({"--start-row", "x", "a.csv"}).error.value, "x");
}

}  // namespace
}  // namespace gm::cli
