// The headless converter's command line:
//   gridmorph-convert [options] INPUT [OUTPUT]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gm::cli {

enum class SourceFormat { Csv, Tsv, Fixed };

struct ConvertOptions {
  std::string input;
  std::optional<std::string> output;  // default: the input with ".xls"
  SourceFormat format = SourceFormat::Csv;
  std::vector<int16_t> fields;
  std::string startRow = "0", startCol = "0";
  bool autoFit = true, autoFilter = true, freeze = true;
  bool force = false;
  bool open = false;
  bool help = false, version = false;
};

struct ParsedCommandLine {
  std::optional<ConvertOptions> options;
  std::string error;  // set when options is empty
};

ParsedCommandLine parseConvertOptions(const std::vector<std::string>& args);

std::string usageText();

}  // namespace gm::cli
