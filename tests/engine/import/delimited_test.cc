// Records, fields and quotes of delimited text, each case read whole, byte
// by byte and in odd pieces, from sources that can and cannot seek.
#include <gtest/gtest.h>

#include "engine/import/import_fakes.h"
#include "engine/import/text_import.h"

namespace gm::engine::test {
namespace {

// Runs tables of small delimited inputs through importText and compares the cells that reach the
// sink, rendered as one string, and the number of rows reported. expectCases repeats a table for
// each entry of kShapes, so no result may depend on where a read happens to end. One set of
// options serves a whole call, which is why the test of delimiters makes one call per setting. The
// last test leaves the tables and looks at the source itself, to see that an unclosed quote made
// it seek.
struct Case {
  const char* label;
  std::string input;
  std::string cells;
  int32_t rows;
};

void expectCases(const std::vector<Case>& cases, const TextImportOptions& options) {
  for (const Case& c : cases) {
    for (const SourceShape& shape : kShapes) {
      // Source and sink are made anew for each shape: the source keeps its read position and the
      // sink its cells, so a reused pair would read on from the end and still render the cells of
      // the run before.
      StringSource source(c.input, shape.pieceSize, shape.seekable);
      RecordingSink sink;
      TextImportReport report = importText(source, options, sink);
      EXPECT_EQ(sink.render(), c.cells) << c.label << " (" << shape.name << ")";
      EXPECT_EQ(report.rowsImported, c.rows) << c.label << " (" << shape.name << ")";
    }
  }
}

// An empty record makes no cell but still moves the next one down. In "a\n\n\r\n\rb\n" the first
// LF ends row 0, then LF, CR LF and CR end the empty rows 1 to 3, so b lands in row 4 and five
// rows are reported. The NUL case passes lengths because a string built from a bare literal would
// stop at the zero byte.
TEST(DelimitedImport, RecordsAndLineEnds) {
  expectCases(
      {
          {"empty file", "", "", 0},
          {"no final line end", "a,b", "0,0=a | 0,1=b", 1},
          {"final line end adds no record", "a\n", "0,0=a", 1},
          {"CR LF, LF and lone CR", "a\r\nb\nc\rd", "0,0=a | 1,0=b | 2,0=c | 3,0=d", 4},
          {"CR LF at the end", "a\r\n", "0,0=a", 1},
          {"LF CR is two line ends", "a\n\rb", "0,0=a | 2,0=b", 3},
          {"empty lines are empty rows", "a\n\n\r\n\rb\n", "0,0=a | 4,0=b", 5},
          {"a lone line end is one empty row", "\n", "", 1},
          {"empty fields keep their column", ",b,,d,", "0,1=b | 0,3=d", 1},
          {"blanks are kept", " a , b \t", "0,0= a  | 0,1= b \t", 1},
          {"values stay as they are", "00123,1e5,2024/01/02,=SUM(A1),'quote,12345678901234567890, 1 ",
           "0,0=00123 | 0,1=1e5 | 0,2=2024/01/02 | 0,3==SUM(A1) | 0,4='quote | 0,5=12345678901234567890 | 0,6= 1 ", 1},
          {"NUL bytes are text", std::string("a\0b,c", 5), std::string("0,0=a\0b | 0,1=c", 15), 1},
      },
      commaOptions());
}

// A quote opens a quoted field only as the field's first byte. If it is still open at the end of
// the input, it becomes plain text and everything after it is split afresh. In the case with
// "open, each later quote pairs up as doubled and nothing closes the field; read again, "" in row
// 1 is an empty field, """"z gives "z and """""" gives two quotes.
TEST(DelimitedImport, Quotes) {
  expectCases(
      {
          {"delimiter inside quotes", "\"a,b\",c", "0,0=a,b | 0,1=c", 1},
          {"doubled quotes", "\"say \"\"hi\"\"\",x", "0,0=say \"hi\" | 0,1=x", 1},
          {"line ends inside quotes become LF", "\"x\r\ny\rz\nw\",v\nn", "0,0=x\ny\nz\nw | 0,1=v | 1,0=n", 2},
          {"text after the closing quote is appended", "\"abc\"def,g", "0,0=abcdef | 0,1=g", 1},
          {"quote after the closing quote is ordinary", "\"a\"b\"c,d", "0,0=ab\"c | 0,1=d", 1},
          {"quote inside a field is ordinary", "ab\"c,d\"", "0,0=ab\"c | 0,1=d\"", 1},
          {"blank before the quote", " \"a,b\"", "0,0= \"a | 0,1=b\"", 1},
          {"empty quoted field makes no cell", "\"\",x,\"\"", "0,1=x", 1},
          {"quoted field closes at the end", "a,\"b\"", "0,0=a | 0,1=b", 1},
          {"quoted line end ends record", "\"a\"\r\n\"b\"", "0,0=a | 1,0=b", 2},
          {"unclosed quote is read again as ordinary", "a,\"b,c\nd,e", "0,0=a | 0,1=\"b | 0,2=c | 1,0=d | 1,1=e", 2},
          {"unclosed after a doubled quote", "\"a\"\"", "0,0=\"a\"\"", 1},
          {"unclosed quote as the last byte", "a,\"", "0,0=a | 0,1=\"", 1},
          {"later quoted fields close after an unclosed one", "x,\"open\ny,\"\"\n\"\"\"\"z,\"\"\"\"\"\"",
           "0,0=x | 0,1=\"open | 1,0=y | 2,0=\"z | 2,1=\"\"", 3},
          {"unclosed in a later record", "\"ok\"\n\"bad,1\r\n2", "0,0=ok | 1,0=\"bad | 1,1=1 | 2,0=2", 3},
      },
      commaOptions());
}

TEST(DelimitedImport, DelimiterChoice) {
  TextImportOptions tab;
  tab.tab = true;
  expectCases({{"tab only", "a\tb,c\t\"d\te\"", "0,0=a | 0,1=b,c | 0,2=d\te", 1}}, tab);
  TextImportOptions both = commaOptions();
  both.tab = true;
  expectCases({{"comma and tab", "a\tb,c", "0,0=a | 0,1=b | 0,2=c", 1}}, both);
  TextImportOptions neither;
  expectCases({{"no delimiter: the line is one field", "a,b\tc\nd", "0,0=a,b\tc | 1,0=d", 2}}, neither);
  TextImportOptions noQualifier = commaOptions();
  noQualifier.doubleQuoteQualifier = false;
  expectCases({{"quotes ordinary without the qualifier", "\"a,b\"\n\"", "0,0=\"a | 0,1=b\" | 1,0=\"", 2}}, noQualifier);
}

TEST(DelimitedImport, UnclosedQuoteIsReadAgainFromTheSourceWhenItCanSeek) {
  StringSource source("a,\"b\nc,d", SIZE_MAX, true);
  RecordingSink sink;
  importText(source, commaOptions(), sink);
  EXPECT_EQ(sink.render(), "0,0=a | 0,1=\"b | 1,0=c | 1,1=d");
  // The cells alone would not show the second reading, since sources that cannot seek must give
  // the same ones; the seek count does.
  EXPECT_EQ(source.seeks, 1);
}

}  // namespace
}  // namespace gm::engine::test
