// The two tokenizers against plain readings of their grammars (see
// delimited_tokenizer.h and fixed_width_tokenizer.h), written here as
// directly as the grammars read: the import's cells are the reference's
// fields, decoded as the import decodes fields, within the sheet's limits.
// How the bytes arrive is the text import target's concern; here they come
// whole, as UTF-8 after its mark or as whatever the detection took them for
// (UTF-8 or CP932).
//
// Input: the text's bytes; at the end, options (read from the back).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/import/field_decoder.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/import_harness.h"
#include "fuzz/reference_utf8.h"
#include "platform/cp932.h"

namespace {

using gm::engine::ByteForm;
using gm::engine::TextImportOptions;
using Record = std::vector<std::string>;  // each field's bytes as in the file

constexpr int32_t kMaxRows = 65536, kMaxColumns = 256;
constexpr size_t kMaxCellUnits = 32767;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The position after the line end at text[i] (CR LF, LF or CR).
size_t afterLineEnd(std::string_view text, size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
}

// record := field (delimiter field)* line-end | ... end of input
// A quoted field runs to its closing quote ("" inside stands for ", a line
// end for LF), and what follows up to the delimiter joins it; a quote that
// never closes is an ordinary byte.
std::vector<Record> delimitedRecords(std::string_view text, const TextImportOptions& o) {
  auto isDelimiter = [&](char c) { return (o.comma && c == ',') || (o.tab && c == '\t'); };
  std::vector<Record> records;
  size_t i = 0;
  while (i < text.size()) {
    Record record;
    for (;;) {
      std::string field;
      if (o.doubleQuoteQualifier && i < text.size() && text[i] == '"') {
        std::string quoted;
        bool closed = false;
        size_t j = i + 1;
        while (j < text.size()) {
          if (text[j] == '"' && j + 1 < text.size() && text[j + 1] == '"') {
            quoted += '"';
            j += 2;
          } else if (text[j] == '"') {
            closed = true;
            ++j;
            break;
          } else if (isLineEnd(text[j])) {
            quoted += '\n';
            j = afterLineEnd(text, j);
          } else {
            quoted += text[j++];
          }
        }
        if (closed) {
          field = quoted;
          i = j;
        }
      }
      while (i < text.size() && !isDelimiter(text[i]) && !isLineEnd(text[i])) field += text[i++];
      record.push_back(field);
      if (i < text.size() && isDelimiter(text[i])) {
        ++i;
        continue;
      }
      if (i < text.size()) i = afterLineEnd(text, i);
      break;
    }
    records.push_back(record);
  }
  return records;
}

// Whether lead and trail make a CP932 character, asked of the converter.
bool cp932Pair(unsigned char lead, unsigned char trail) {
  static std::vector<bool> pairs = [] {
    std::vector<bool> p(65536);
    for (int l = 0x81; l <= 0xFC; ++l) {
      for (int t = 0; t < 256; ++t) {
        const char bytes[2] = {static_cast<char>(l), static_cast<char>(t)};
        // A lead byte alone is undecodable: nothing undecodable means one character.
        size_t undecodable = 0;
        gm::cp932ToUtf8(std::string_view(bytes, 2), &undecodable);
        p[l << 8 | t] = undecodable == 0;
      }
    }
    return p;
  }();
  return pairs[lead << 8 | trail];
}

// The characters of one record in the order they come, each with its width
// in the record's CP932 form.
struct Character {
  std::string_view bytes;
  int width;
};

std::vector<Character> characters(std::string_view record, ByteForm form) {
  std::vector<Character> out;
  for (size_t i = 0; i < record.size();) {
    auto b = static_cast<unsigned char>(record[i]);
    size_t length = 1;
    int width = 1;
    if (form == ByteForm::Cp932) {
      bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
      if (lead && i + 1 < record.size() && cp932Pair(b, static_cast<unsigned char>(record[i + 1]))) length = width = 2;
    } else if (b >= 0x80) {
      gm::fuzz::Utf8Piece piece = gm::fuzz::utf8PieceAt(record, i);
      length = piece.length;
      std::string_view c = record.substr(i, length);
      bool halfWidthKatakana = piece.wellFormed && c >= "\xEF\xBD\xA1" && c <= "\xEF\xBE\x9F";
      width = halfWidthKatakana ? 1 : 2;
    }
    out.push_back({record.substr(i, length), width});
    i += length;
  }
  return out;
}

// A record's fields by position: column 0 from the start, column k + 1
// from the k-th start above the smallest; a character goes to the column
// its first position lies in. Blanks at a field's end are dropped.
Record fixedWidthRecord(std::string_view record, const std::vector<int32_t>& starts, ByteForm form) {
  std::vector<int64_t> boundaries;
  for (int32_t s : starts) boundaries.push_back(std::max<int64_t>(s, 0));
  std::sort(boundaries.begin(), boundaries.end());
  boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
  if (!boundaries.empty()) boundaries.erase(boundaries.begin());

  Record fields;
  int64_t position = 0;
  for (const Character& c : characters(record, form)) {
    auto above = std::upper_bound(boundaries.begin(), boundaries.end(), position);
    size_t column = static_cast<size_t>(above - boundaries.begin());
    if (fields.size() <= column) fields.resize(column + 1);
    fields[column].append(c.bytes);
    position += c.width;
  }
  for (std::string& f : fields) f.erase(f.find_last_not_of(' ') + 1);
  return fields;
}

std::vector<Record> fixedWidthRecords(std::string_view text, const TextImportOptions& o, ByteForm form) {
  std::vector<Record> records;
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && !isLineEnd(text[end])) ++end;
    records.push_back(fixedWidthRecord(text.substr(i, end - i), o.fieldStarts, form));
    i = end < text.size() ? afterLineEnd(text, end) : end;
  }
  return records;
}

// The records as cells of a sheet, and what did not fit.
gm::fuzz::Imported asCells(const std::vector<Record>& records, ByteForm form) {
  gm::fuzz::Imported sheet;
  std::string scratch;
  for (size_t row = 0; row < records.size(); ++row) {
    if (row >= kMaxRows) {
      ++sheet.report.recordsLeftOut;
      continue;
    }
    for (size_t col = 0; col < records[row].size(); ++col) {
      const std::string& raw = records[row][col];
      if (raw.empty()) continue;
      if (col >= kMaxColumns) {
        ++sheet.report.fieldsLeftOut;
        continue;
      }
      gm::engine::DecodedField d = gm::engine::decodeField(raw, form, kMaxCellUnits, scratch);
      sheet.report.undecodableBytes += d.undecodableBytes;
      sheet.report.cellsTruncated += d.truncated;
      sheet.cells.push_back({static_cast<int32_t>(row), static_cast<int32_t>(col), std::string(d.text)});
    }
  }
  sheet.report.rowsImported = static_cast<int32_t>(std::min<size_t>(records.size(), kMaxRows));
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const TextImportOptions options = gm::fuzz::optionsFrom(input);
  const bool withMark = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();
  // A text that begins like a byte-order mark is the text import target's.
  if (!withMark && (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")))
    return 0;

  const gm::fuzz::Imported imported =
      gm::fuzz::importBytes(withMark ? "\xEF\xBB\xBF" + text : text, options, {}, false);
  const ByteForm form = imported.report.encoding == gm::engine::TextEncoding::Utf8 ? ByteForm::Utf8 : ByteForm::Cp932;
  const gm::fuzz::Imported expected =
      asCells(options.fixedWidth ? fixedWidthRecords(text, options, form) : delimitedRecords(text, options), form);
  GM_FUZZ_CHECK(imported.cells == expected.cells, "the reference's cells");
  GM_FUZZ_CHECK(gm::fuzz::reportFigures(imported.report) == gm::fuzz::reportFigures(expected.report),
                "the reference's report");
  return 0;
}
