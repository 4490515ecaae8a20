#include "cli/convert_options.h"

#include <charconv>

#include "common/number_text.h"

namespace gm::cli {
namespace {

bool parseFields(const std::string& text, std::vector<int16_t>& fields) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int value = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec != std::errc() || end != item.data() + item.size() || item.empty() || value <= 0 || value > INT16_MAX)
      return false;
    fields.push_back(static_cast<int16_t>(value));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !fields.empty();
}

}  // namespace

std::string usageText() {
  return "usage: gridmorph-convert [options] INPUT [OUTPUT]\n"
         "Converts a text data file into an Excel 97-2003 workbook (.xls), every column as text.\n"
         "OUTPUT defaults to INPUT with its extension replaced by .xls. An OUTPUT whose name ends in\n"
         ".xlsx (any letter case) gets an Excel workbook (.xlsx) instead, whose sheet holds\n"
         "1048576 rows x 16384 columns (an .xls sheet: 65536 x 256).\n"
         "\n"
         "  --format csv|tsv|fixed  source format (default csv)\n"
         "  --fields N,N,...        field lengths for --format fixed, in single-byte positions\n"
         "  --start-row N           blank rows above the data (default 0)\n"
         "  --start-col N           blank columns left of the data (default 0)\n"
         "  --no-autofit            keep the standard column widths\n"
         "  --no-autofilter         no autofilter\n"
         "  --no-freeze             do not freeze the first row\n"
         "  --force                 replace an existing OUTPUT\n"
         "  --open                  open the workbook in the desktop's spreadsheet program\n"
         "  --help, --version\n"
         "\n"
         "Exit codes: 0 saved, 1 conversion failed, 2 usage error or existing OUTPUT left alone.\n"
         "Settings come from these options only; gridmorph.ini is not read.\n";
}

ParsedCommandLine parseConvertOptions(const std::vector<std::string>& args) {
  ConvertOptions o;
  std::vector<std::string> positional;
  auto fail = [](std::string message) { return ParsedCommandLine{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--format") {
      if (!value(v)) return fail("--format needs a value");
      if (v == "csv")
        o.format = SourceFormat::Csv;
      else if (v == "tsv")
        o.format = SourceFormat::Tsv;
      else if (v == "fixed")
        o.format = SourceFormat::Fixed;
      else
        return fail("--format takes csv, tsv or fixed, not '" + v + "'");
    } else if (a == "--fields") {
      if (!value(v) || !parseFields(v, o.fields))
        return fail("--fields takes positive whole numbers separated by commas");
    } else if (a == "--start-row" || a == "--start-col") {
      if (!value(v)) return fail(a + " needs a value");
      (a == "--start-row" ? o.startRow : o.startCol) = v;
    } else if (a == "--no-autofit") {
      o.autoFit = false;
    } else if (a == "--no-autofilter") {
      o.autoFilter = false;
    } else if (a == "--no-freeze") {
      o.freeze = false;
    } else if (a == "--force") {
      o.force = true;
    } else if (a == "--open") {
      o.open = true;
    } else if (a == "--") {
      positional.insert(positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a.size() > 1 && a[0] == '-') {
      return fail("unknown option '" + a + "'");
    } else {
      positional.push_back(a);
    }
  }
  if (o.help || o.version) return {o, {}};
  if (positional.empty()) return fail("no INPUT file given");
  if (positional.size() > 2) return fail("too many file names");
  o.input = positional[0];
  if (positional.size() == 2) o.output = positional[1];
  if (o.format != SourceFormat::Fixed && !o.fields.empty()) return fail("--fields goes with --format fixed");
  return {o, {}};
}

}  // namespace gm::cli
