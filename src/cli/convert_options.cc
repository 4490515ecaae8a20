/*
 * Turns the arguments into a ConvertOptions, or into a UsageError for the first thing found wrong.
 * getopt_long delivers the options one at a time, their values are checked as they arrive, and the
 * rules between options and names are applied after the last one. Nothing is printed here.
 * getopt_long keeps its position in global variables, so two parses must not run at the same time.
 */
#include "cli/convert_options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace gm::cli {
namespace {

// Long options without a short form get codes above every character.
enum : int {
  // refusal() relies on this start: a code of 256 or more has no letter to show.
  kFormat = 256,
  kFields,
  kStartRow,
  kStartCol,
  kNoAutofit,
  kNoAutofilter,
  kNoFreeze,
  kForce,
  kOpen,
  kExcel,
  kVersion,
};

// The null flag pointers make getopt_long return the code in the last column. Options with a short
// form share its letter and so its case in the switch. The entry of nulls ends the table for
// getopt_long and for the loops here.
const option kLongOptions[] = {
    {"format", required_argument, nullptr, kFormat},
    {"fields", required_argument, nullptr, kFields},
    {"start-row", required_argument, nullptr, kStartRow},
    {"start-col", required_argument, nullptr, kStartCol},
    {"no-autofit", no_argument, nullptr, kNoAutofit},
    {"no-autofilter", no_argument, nullptr, kNoAutofilter},
    {"no-freeze", no_argument, nullptr, kNoFreeze},
    {"force", no_argument, nullptr, kForce},
    {"open", no_argument, nullptr, kOpen},
    {"excel", no_argument, nullptr, kExcel},
    {"output-dir", required_argument, nullptr, 'o'},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// The leading ':' has a missing value reported apart from an unknown option.
constexpr const char* kShortOptions = ":o:qh";

const option* optionWithCode(int code) {
  for (const option* o = kLongOptions; o->name; ++o)
    if (o->val == code) return o;
  return nullptr;
}

// A whole number, every character of it.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& text) {
  Number value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no leading space or "+", and it stops at the first character that does not
  // fit, so "12x" fails on `end` and "32768" as an int16_t fails on `ec`.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "10,20,5" gives three lengths. An empty piece is no number, so "", "10,,5" and "10," are refused
// as a whole.
std::optional<std::vector<int16_t>> fieldList(const std::string& text) {
  std::vector<int16_t> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::optional<int16_t> length =
        wholeNumber<int16_t>(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!length || *length <= 0) return std::nullopt;
    fields.push_back(*length);
    if (comma == std::string::npos) return fields;
    // After a trailing comma this equals text.size(), where substr still works and returns an
    // empty piece.
    start = comma + 1;
  }
}

// What getopt_long refused, worded from the argument it stopped at: the
// C libraries differ in what they return for it (glibc '?' and MinGW ':'
// for a value given to an option that takes none), not in optopt and optind.
UsageError refusal(const std::vector<char*>& argv) {
  // getopt_long has already stepped past a long option when it refuses it, hence the argument
  // before optind.
  const std::string arg = optind > 0 ? argv[static_cast<size_t>(optind) - 1] : "";
  if (optopt == 0) {
    // An unknown or ambiguous long option, the argument that holds it.
    std::string name = arg.substr(0, arg.find('='));
    // Counts the long options that begin with the name: "--start" finds two and is ambiguous,
    // "--bogus" finds none. A bare "--", as cut from "--=x", is not counted, since its empty rest
    // would match every entry.
    size_t matches = 0;
    for (const option* o = kLongOptions; o->name; ++o)
      if (name.size() > 2 && std::strncmp(o->name, name.c_str() + 2, name.size() - 2) == 0) ++matches;
    return {matches > 1 ? UsageError::Kind::AmbiguousOption : UsageError::Kind::UnknownOption, name, {}};
  }
  const option* known = optionWithCode(optopt);
  bool writtenLong = arg.rfind("--", 0) == 0;
  if (!known) return {UsageError::Kind::UnknownOption, std::string("-") + static_cast<char>(optopt), {}};
  // A shortened long option is named in full: "--output" without a value becomes "--output-dir",
  // while "-o" stays "-o".
  std::string subject =
      writtenLong || optopt >= 256 ? std::string("--") + known->name : std::string("-") + static_cast<char>(optopt);
  // A known option is refused only over its value: one that takes none was given one, otherwise
  // its value is missing.
  return {
      known->has_arg == no_argument ? UsageError::Kind::UnexpectedValue : UsageError::Kind::MissingValue, subject, {}};
}

}  // namespace

ParsedCommandLine parseConvertOptions(const std::vector<std::string>& args) {
  // getopt_long works on a C argument vector, which it reorders: a copy,
  // the program's name first as it expects.
  std::vector<std::string> strings = {"gridmorph-convert"};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into `strings`, which must not grow or change from here on.
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(strings.size());

  ConvertOptions o;
  auto fail = [](UsageError::Kind kind, std::string subject = {}, std::string value = {}) {
    return ParsedCommandLine{std::nullopt, {kind, std::move(subject), std::move(value)}};
  };
  optind = 0;  // starts afresh, permutation state included, on every run
  opterr = 0;  // the messages are ours, in the user's language
  for (int code; (code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    // optarg is null for an option without a value, and a std::string must not be built from null.
    const std::string value = optarg ? optarg : "";
    switch (code) {
      case kFormat:
        if (value == "csv")
          o.format = SourceFormat::Csv;
        else if (value == "tsv")
          o.format = SourceFormat::Tsv;
        else if (value == "fixed")
          o.format = SourceFormat::Fixed;
        else
          return fail(UsageError::Kind::BadFormat, value);
        break;
      case kFields:
        if (std::optional<std::vector<int16_t>> fields = fieldList(value))
          o.fields = std::move(*fields);
        else
          return fail(UsageError::Kind::BadFields, value);
        break;
      case kStartRow:
      case kStartCol:
        // Negative numbers pass here; only the limits of int16_t are checked.
        if (std::optional<int16_t> n = wholeNumber<int16_t>(value))
          (code == kStartRow ? o.startRow : o.startCol) = *n;
        else
          return fail(UsageError::Kind::BadNumber, code == kStartRow ? "--start-row" : "--start-col", value);
        break;
      case kNoAutofit: o.autoFit = false; break;
      case kNoAutofilter: o.autoFilter = false; break;
      case kNoFreeze: o.freeze = false; break;
      case kForce: o.force = true; break;
      case kOpen: o.open = true; break;
      case kExcel: o.program = SpreadsheetProgram::Excel; break;
      case 'o': o.outputDir = value; break;
      case 'q': o.quiet = true; break;
      case 'h': o.help = true; break;
      case kVersion: o.version = true; break;
      // Reads optind and optopt as the failed call left them, so no other getopt call may come
      // between.
      default: return {std::nullopt, refusal(argv)};
    }
  }
  // getopt_long has moved the names behind the options, so they start at optind. Ending at argc
  // leaves out the closing null.
  std::vector<std::string> names(argv.begin() + optind, argv.begin() + argc);
  // Returned before the checks below, so --help works without an INPUT; a bad option has failed
  // already.
  if (o.help || o.version) return {o, {}};

  // Checked after the loop because --fields may stand before --format.
  if (o.format == SourceFormat::Fixed && o.fields.empty()) return fail(UsageError::Kind::FixedWithoutFields);
  if (o.format != SourceFormat::Fixed && !o.fields.empty()) return fail(UsageError::Kind::FieldsWithoutFixed);
  if (names.empty()) return fail(UsageError::Kind::NoInput);
  if (o.outputDir) {
    o.inputs = names;
  } else {
    if (names.size() > 2) return fail(UsageError::Kind::SeveralInputsNeedOutputDir);
    o.inputs = {names[0]};
    if (names.size() == 2) o.output = names[1];
  }
  if (std::count(o.inputs.begin(), o.inputs.end(), kStandardStream) > 1)
    return fail(UsageError::Kind::StandardInputTwice);
  // `output` is never set with -o, so this refuses "-" there too.
  if (std::count(o.inputs.begin(), o.inputs.end(), kStandardStream) == 1 && !o.output)
    return fail(UsageError::Kind::StandardInputNeedsOutput);
  // An output that was not given compares unequal to "-" and passes.
  if (o.open && o.output == kStandardStream) return fail(UsageError::Kind::OpenStandardOutput);
  return {o, {}};
}

}  // namespace gm::cli
