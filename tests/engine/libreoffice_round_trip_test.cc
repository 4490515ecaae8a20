// The engine's workbooks as LibreOffice reads them: small text files, one in
// CP932 and one in UTF-8 with a byte-order mark, go through TextToExcel and
// the real engine to .xls and to .xlsx; LibreOffice (headless, with its own
// profile folder) turns the four workbooks back into UTF-8 CSV in one start,
// and every cell must hold its field's text exactly, as a text cell, where
// the options placed it, whichever writer wrote it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "real_engine.h"
#include "support/platform/file_modes.h"
#include "support/run_process.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

const char* const kSoffice = "/usr/bin/soffice";

// A field: the text the sheet must show, and its bytes in the CP932 file
// (spelled out here, so the fixture does not come from the converter that
// the import itself uses).
struct Field {
  std::string text;
  std::string cp932;
};
using Rows = std::vector<std::vector<Field>>;

Field ascii(const std::string& t) { return {t, t}; }

// Numbers, dates and formulas that must stay texts, quoted fields, a short
// row, characters of the NEC and IBM extensions and those that CP932 maps
// differently from Shift_JIS, and trail bytes 0x5C ("ソ", "表").
const Rows kCommonRows = {
    {{"コード", "\x83\x52\x81\x5b\x83\x68"}, {"名前", "\x96\xbc\x91\x4f"}, {"備考", "\x94\xf5\x8d\x6c"}},
    {ascii("00123"), ascii("1e5"), ascii("2024/01/02")},
    {ascii("=SUM(A1)"), ascii("'quote"), ascii("12345678901234567890")},
    {ascii("a,b"), ascii("say \"hi\""), ascii("line1\nline2")},
    {{"①②", "\x87\x40\x87\x41"},
     {"㈱髙島屋", "\x87\x8a\xfb\xfc\x93\x87\x89\xae"},
     {"10～20",
      "10\x81\x60"
      "20"}},
    {{"ソフト表示", "\x83\x5c\x83\x74\x83\x67\x95\x5c\x8e\xa6"},
     {"ﾊﾝｶｸ", "\xca\xdd\xb6\xb8"},
     {"－∥￢", "\x81\x7c\x81\x61\x81\xca"}},
    {{"全角　空白, \"表\"\n改行", "\x91\x53\x8a\x70\x81\x40\x8b\xf3\x94\x92, \"\x95\x5c\"\n\x89\xfc\x8d\x73"}},
};

// Characters CP932 cannot hold (outside the BMP among them), and an empty
// field between two others.
const Rows kUtf8OnlyRows = {
    {{"😀 𠮷野家", ""}, {"", ""}, {"€ £ é", ""}},
};

std::string csvField(const std::string& bytes) {
  if (bytes.find_first_of(",\"\n") == std::string::npos) return bytes;
  std::string quoted = "\"";
  for (char ch : bytes) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + "\"";
}

std::string csvFile(const Rows& rows, bool cp932, const std::string& lineEnd) {
  std::string file;
  for (const std::vector<Field>& row : rows) {
    for (size_t c = 0; c < row.size(); ++c) file += (c ? "," : "") + csvField(cp932 ? row[c].cp932 : row[c].text);
    file += lineEnd;
  }
  return file;
}

struct CsvCell {
  std::string text;
  bool quoted = false;  // LibreOffice quotes every text cell (the export option below)
};
using Grid = std::vector<std::vector<CsvCell>>;

// LibreOffice's CSV: fields at commas, records at line feeds, quotes doubled
// inside a quoted field.
Grid parseCsv(const std::string& csv) {
  Grid rows;
  std::vector<CsvCell> row;
  CsvCell cell;
  bool inQuotes = false;
  for (size_t i = 0; i < csv.size(); ++i) {
    char ch = csv[i];
    if (inQuotes) {
      if (ch != '"') {
        cell.text += ch;
      } else if (i + 1 < csv.size() && csv[i + 1] == '"') {
        cell.text += '"';
        ++i;
      } else {
        inQuotes = false;
      }
    } else if (ch == '"') {
      inQuotes = cell.quoted = true;
    } else if (ch == ',' || ch == '\n') {
      row.push_back(std::move(cell));
      cell = {};
      if (ch == '\n') rows.push_back(std::move(row)), row.clear();
    } else {
      cell.text += ch;
    }
  }
  if (!row.empty() || !cell.text.empty() || cell.quoted) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The sheet as LibreOffice writes it: the rectangle from A1 to the last
// used cell, the fields shifted by the blank rows and columns asked for.
std::vector<std::vector<std::string>> expectedSheet(const Rows& rows, int startRow, int startCol) {
  size_t width = 0;
  for (const std::vector<Field>& row : rows)
    for (size_t c = 0; c < row.size(); ++c)
      if (!row[c].text.empty()) width = std::max(width, c + 1);
  std::vector<std::vector<std::string>> sheet(startRow + rows.size(), std::vector<std::string>(startCol + width));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) sheet[startRow + r][startCol + c] = rows[r][c].text;
  return sheet;
}

// The CSV file LibreOffice wrote for the one sheet of `stem`.xls.
std::string sheetCsvOf(const std::string& folder, const std::string& stem) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    if (name.rfind(stem + "-", 0) == 0 && name.ends_with(".csv")) found.push_back(e.path().string());
  }
  EXPECT_EQ(found.size(), 1u) << "CSV files for " << stem;
  return found.empty() ? std::string() : TempDir::read(found[0]);
}

void expectSheet(const std::string& label, const std::string& csv, const std::vector<std::vector<std::string>>& want) {
  Grid got = parseCsv(csv);
  ASSERT_EQ(got.size(), want.size()) << label << ":\n" << csv;
  for (size_t r = 0; r < want.size(); ++r) {
    ASSERT_EQ(got[r].size(), want[r].size()) << label << " row " << r << ":\n" << csv;
    for (size_t c = 0; c < want[r].size(); ++c) {
      EXPECT_EQ(got[r][c].text, want[r][c]) << label << " row " << r << " col " << c;
      EXPECT_EQ(got[r][c].quoted, !want[r][c].empty()) << label << " row " << r << " col " << c << ": a text cell";
    }
  }
}

TEST(LibreOfficeRoundTrip, EveryFieldOfCp932AndUtf8FilesArrivesAsItsText) {
  if (!test::canExecute(kSoffice)) GTEST_SKIP() << kSoffice << " is not installed";

  struct Case {
    const char* stem;
    std::string bytes;
    Rows rows;
    int16_t startRow, startCol, shaping;
  };
  Rows utf8Rows = kCommonRows;
  utf8Rows.insert(utf8Rows.end(), kUtf8OnlyRows.begin(), kUtf8OnlyRows.end());
  const Case cases[] = {
      {"cp932", csvFile(kCommonRows, true, "\r\n"), kCommonRows, 2, 1, 1},
      {"utf8-bom", "\xEF\xBB\xBF" + csvFile(utf8Rows, false, "\n"), utf8Rows, 0, 0, 0},
  };

  Conversion c;
  std::vector<std::string> workbooks;
  // "<stem>.xls" and "<stem>x.xlsx", so that their CSV files ("<stem>-..."
  // and "<stem>x-...") are told apart.
  for (const Case& k : cases) {
    std::string input = c.dir.write(std::string(k.stem) + ".csv", k.bytes);
    for (const std::string& name : {std::string(k.stem) + ".xls", std::string(k.stem) + "x.xlsx"}) {
      ASSERT_EQ(c.convert(input, c.dir / name, k.startRow, k.startCol, k.shaping), kExportSaved) << name;
      workbooks.push_back(c.dir / name);
    }
  }
  EXPECT_EQ(c.ui.boxes.size(), 0u) << (c.ui.boxes.empty() ? std::string() : c.ui.boxes[0].text);

  // 44 comma, 34 quote, 76 UTF-8; every text cell quoted; each sheet to its
  // own file ("<name>-<sheet>.csv"), a name that passes through the
  // locale's character set: under the POSIX locale of a login without LANG
  // a name it cannot encode is written as no file at all, so C.UTF-8.
  std::vector<std::string> args = {
      "/usr/bin/env", "LC_ALL=C.UTF-8",
      kSoffice,       "-env:UserInstallation=file://" + c.dir / "lo-profile",
      "--headless",   "--norestore",
      "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1",
      "--outdir",     c.dir / "out"};
  args.insert(args.end(), workbooks.begin(), workbooks.end());
  ProcessResult r = runProcess(args, 150);
  ASSERT_FALSE(r.timedOut) << r.output << r.errors;
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;

  for (const Case& k : cases) {
    for (const std::string& stem : {std::string(k.stem), std::string(k.stem) + "x"})
      expectSheet(stem, sheetCsvOf(c.dir / "out", stem), expectedSheet(k.rows, k.startRow, k.startCol));
  }
}

}  // namespace
}  // namespace gm::test
