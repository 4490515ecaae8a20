/*
 * Runs the converter inside the test process through runConverter, with a recording back end in
 * place of a spreadsheet program, and checks its exit code, its two output streams, the calls it
 * made and the files it left. A test sets fields of the fixture, calls run, which builds the
 * platform from those fields, and then reads out, err and the recorder's trace. Two wrappers
 * around the recorder play the import's part and report to the run's ImportWatch. The streams
 * start empty at each run, but the trace, the planned failures, the files and the read position of
 * standard input carry over, so a test with several runs resets what it needs.
 */
#include "cli/converter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "cli/convert_options.h"
#include "platform/utf8_path.h"
#include "platform/version.h"
#include "support/faulty_file_system.h"
#include "support/recording_automation.h"
#include "support/temp_dir.h"

namespace gm::cli {
namespace {

using test::FaultyFileSystem;

// The recording back end with an import behind OpenText as the converter
// sees one: the watch hears the file's size, a read of all of it, and
// whether data was left out (when the file's name is in `leaveOutOf`).
class WatchedObject : public Object {
 public:
  // The watch and the list are held by reference, so both must outlive this object and the objects
  // reached from it.
  WatchedObject(ObjectRef inner, ImportWatch& watch, const std::vector<std::string>& leaveOutOf)
      : inner_(std::move(inner)), watch_(watch), leaveOutOf_(leaveOutOf) {}
  // An object found through a property is wrapped again, so that OpenText on the Workbooks of the
  // application still passes through call below. Values of other kinds go back as they are.
  Variant get(const std::string& name, const PositionalArgs& args) override {
    Variant value = inner_->get(name, args);
    if (value.kind() != VariantKind::Object) return value;
    return Variant(ObjectRef(std::make_shared<WatchedObject>(value.object(), watch_, leaveOutOf_)));
  }
  // Calls other than OpenText go straight to the recorder. What a call returns is handed on
  // unwrapped, unlike the result of get.
  Variant call(const std::string& name, const NamedArgs& args) override {
    if (name == "OpenText") {
      // The path is taken by position, so FileName has to stay the first argument, as openTextOf
      // also expects. The file must exist by now, because file_size throws for a missing one.
      const std::string path = args[0].second.text();
      const uint64_t size = std::filesystem::file_size(path);
      watch_.started(size);
      watch_.reading(size, 1);
      bool leftOut = false;
      // Just the last part of the path is compared, and that is the working copy's name: a test of
      // wide.csv has to list wide.txt.
      for (const std::string& n : leaveOutOf_) leftOut = leftOut || std::filesystem::path(path).filename() == n;
      watch_.finished(leftOut);
    }
    // The recorder comes after the watch, so a failure planned for OpenText would strike when the
    // watch has already heard the end of the import.
    return inner_->call(name, args);
  }
  void set(const std::string& name, const Variant& value) override { inner_->set(name, value); }

 private:
  ObjectRef inner_;
  ImportWatch& watch_;
  const std::vector<std::string>& leaveOutOf_;
};

// Wraps the root object alone; the objects below it are wrapped as get hands them out. It is bound
// to one run's watch, so run makes a new one each time the back ends are asked for.
class WatchedFactory : public ObjectFactory {
 public:
  WatchedFactory(test::RecordingFactory& inner, ImportWatch& watch, const std::vector<std::string>& leaveOutOf)
      : inner_(inner), watch_(watch), leaveOutOf_(leaveOutOf) {}
  using ObjectFactory::createObject;
  ObjectRef createObject(const std::string& progId, const NamedArgs& hints) override {
    return std::make_shared<WatchedObject>(inner_.createObject(progId, hints), watch_, leaveOutOf_);
  }

 private:
  test::RecordingFactory& inner_;
  ImportWatch& watch_;
  const std::vector<std::string>& leaveOutOf_;
};

// The framework builds a new fixture for each test, so a test begins with an empty folder, an
// empty trace and no planned failures. Inside one test all of these live on from run to run.
class ConverterTest : public ::testing::Test {
 protected:
  // These bytes are what a recorded SaveAs leaves in its file, so a test that finds "saved"
  // somewhere knows the workbook got there. Without a value the save succeeds but leaves no file.
  ConverterTest() { factory.script->savedBytes = "saved"; }
  // Clears the two streams first, so that a check sees the text of the latest run alone. The trace
  // is not cleared: a test that counts calls either clears it or compares with its length before
  // the run.
  int run(std::vector<std::string> args, Language language = Language::English) {
    out.str("");
    err.str("");
    // The callback below returns a reference to this factory, so it is owned here, outside the
    // callback, and lives until runConverter has returned.
    std::unique_ptr<WatchedFactory> watched;
    // The current folder is passed as a value, so relative names resolve in the test's folder
    // while the process's own working directory stays unchanged.
    ConverterPlatform platform{
        .fs = fs,
        .opener = nativeDesktopOpener(),
        .currentFolder = dir.path(),
        .backEnds = [&](UiServices&, DesktopOpener&, ImportWatch& watch, SpreadsheetProgram program) -> ObjectFactory& {
          // Noted before anything is created, so the request is on record even when creating the
          // object then fails. The same recorder serves whichever program was asked for.
          programs.push_back(program);
          watched = std::make_unique<WatchedFactory>(factory, watch, leaveOutOf);
          return *watched;
        },
        .readStandardInput =
            [this](char* buffer, size_t capacity) {
              // Hands out the next piece and returns 0 at the end of the text: three bytes with a
              // capacity of 2 come as 2, 1, 0. The position must not lie past the end, since the
              // unsigned subtraction would wrap and copy would throw. A test that assigns a
              // shorter text, or wants the same one read again, therefore sets standardInputRead
              // back to 0.
              size_t n = std::min(capacity, standardInput.size() - standardInputRead);
              standardInput.copy(buffer, n, standardInputRead);
              standardInputRead += n;
              return n;
            },
        .language = language,
        .outputToTerminal = outputToTerminal,
    };
    return runConverter(args, out, err, platform);
  }
  // Gives the OpenText calls of all runs since the trace was last cleared, oldest first.
  std::vector<std::string> openTexts() {
    std::vector<std::string> lines;
    for (const auto& l : factory.script->trace)
      if (l.rfind("call Workbooks.OpenText", 0) == 0) lines.push_back(l);
    return lines;
  }
  // The latest OpenText call, or an empty string when there was none, so that a run that imported
  // nothing fails the comparison instead of reading past an empty list.
  std::string openText() {
    std::vector<std::string> lines = openTexts();
    return lines.empty() ? std::string() : lines.back();
  }
  // Builds the line the recorder writes for an import. The defaults fit a comma-separated file; a
  // fixed-width one has data type 2 and no comma, while the qualifier, the tab setting and the 256
  // field entries are the same for both. The path goes in unescaped.
  static std::string openTextOf(const std::string& path, int dataType = 1, bool comma = true) {
    return "call Workbooks.OpenText(FileName=Text(\"" + path + "\"), DataType=Int16(" + std::to_string(dataType) +
           "), TextQualifier=Int16(1), Comma=Bool(" + (comma ? "true" : "false") +
           "), Tab=Bool(false), FieldInfo=Array[256])";
  }
  // Declared before fs, whose initialiser uses this path: members are initialised in the order of
  // declaration.
  test::TempDir dir;
  FaultyFileSystem fs{dir.path()};
  test::RecordingFactory factory;
  std::vector<SpreadsheetProgram> programs;  // asked of the back ends, one a run
  // Names of working copies, not of inputs, whose import is to report data left out.
  std::vector<std::string> leaveOutOf;
  std::string standardInput;
  size_t standardInputRead = 0;
  // Read when run builds the platform, so it has to be set before the call.
  bool outputToTerminal = false;
  std::ostringstream out, err;
};

TEST_F(ConverterTest, RelativeNamesComeFromTheCurrentFolder) {
  dir.write("in.csv", "a\r\n");
  EXPECT_EQ(run({"in.csv"}), kExitSaved);
  EXPECT_EQ(out.str(), dir / "in.xls" + "\n");
  EXPECT_EQ(err.str(), "");
  // The back end opens the copy in.txt beside the input, while the workbook takes its name from
  // in.csv.
  EXPECT_EQ(openText(), openTextOf(dir / "in.txt"));
  EXPECT_EQ(factory.script->lastStartingWith("call Workbooks(Int16(1)).SaveAs"),
            "call Workbooks(Int16(1)).SaveAs(FileName=Text(\"" + dir / "in.xls" + "\"), FileFormat=Int16(-4143))");
}

TEST_F(ConverterTest, FixedWidthPassesTheFieldList) {
  dir.write("in.txt", "0123abc\r\n");
  EXPECT_EQ(run({"--format", "fixed", "--fields", "4,3", "in.txt", "out.xls"}), kExitSaved);
  // The working copy cannot take the input's own name.
  EXPECT_EQ(openText(), openTextOf(dir / "in(1).txt", 2, false));
}

// The runs build on one another: in.xls stands from the start, and the planned save failure, once
// set, applies to the later runs too.
TEST_F(ConverterTest, ExitCodesAndTheirMessages) {
  dir.write("in.csv", "a\r\n");
  dir.write("in.xls", "old");
  EXPECT_EQ(run({"in.csv"}), kExitUsage);  // existing output left alone
  EXPECT_EQ(err.str(), "gridmorph-convert: in.csv: '" + dir / "in.xls" +
                           "' exists already and was left as it is (use --force to replace it)\n");
  EXPECT_EQ(out.str(), "");
  // Compares the content as well, since an exit code alone would not show that the old file was
  // left untouched.
  EXPECT_EQ(test::TempDir::read(dir / "in.xls"), "old");
  // --force replaces it without a word.
  EXPECT_EQ(run({"--force", "in.csv"}), kExitSaved);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(run({"missing.csv"}), kExitFailed);
  EXPECT_EQ(err.str(), "gridmorph-convert: missing.csv: File not found.\n");
  // Stays planned for the Japanese run below, which has to fail in the same place to show the same
  // report in the other language.
  factory.script->failOn = {{"call Workbooks(Int16(1)).SaveAs", Error(76)}};
  EXPECT_EQ(run({"--force", "in.csv"}), kExitFailed);
  EXPECT_EQ(err.str(),
            "gridmorph-convert: in.csv: The converted workbook could not be saved (Excel may be running, or for "
            "another reason).\n"
            "  Error (76) Path not found.\n");
  // The same in Japanese: the system's own texts.
  EXPECT_EQ(run({"--force", "in.csv"}, Language::Japanese), kExitFailed);
  EXPECT_EQ(err.str(),
            "gridmorph-convert: in.csv: Excel が起動中などの理由で、変換したファイルを保存できませんでした。\n"
            "  エラー (76) パスが見つかりません。\n");
  // There is no --force here although the output exists, and the answer is still a failure and not
  // the usage code: that the two are the same file is found before an existing output is refused.
  EXPECT_EQ(run({"in.csv", "in.csv"}), kExitFailed);
  EXPECT_EQ(err.str(),
            "gridmorph-convert: in.csv: The output file is the input file.\n"
            "  Name another output file, so that the input is not overwritten.\n");
}

// The built-in engine unless --excel asks for Excel; Excel that cannot be
// started is the export's report with 429.
TEST_F(ConverterTest, ExcelOnlyWhenAskedFor) {
  dir.write("in.csv", "a\r\n");
  EXPECT_EQ(run({"in.csv"}), kExitSaved);
  // The run before left in.xls, so without --force this one would stop at the existing workbook.
  EXPECT_EQ(run({"--excel", "--force", "in.csv"}), kExitSaved);
  EXPECT_EQ(programs, (std::vector{SpreadsheetProgram::BuiltIn, SpreadsheetProgram::Excel}));
  // From here on creating the object fails. Two messages follow: the export's own report, then the
  // hint about --excel, which a built-in engine failing with the same number does not get.
  factory.createError = Error(err::kCannotCreateObject);
  EXPECT_EQ(run({"--excel", "--force", "in.csv"}, Language::Japanese), kExitFailed);
  EXPECT_EQ(err.str(),
            "gridmorph-convert: in.csv: エラー (429)\n  ActiveX コンポーネントはオブジェクトを作成できません。\n"
            "gridmorph-convert: in.csv: --excel には Windows と Microsoft Excel が必要です"
            "（--excel を付けなければ組み込みのエンジンで変換します）。\n");
}

// What someone used to the GNU tools tries first: each gets a message of
// its own, in the run's language, and the exit code of its kind.
TEST_F(ConverterTest, CommonMistakesAreNamedForWhatTheyAre) {
  // The defaults describe an English run that saves and prints nothing, so a case names just what
  // differs. Designated initialisers must follow the order of these members.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    Language language = Language::English;
    bool outputToTerminal = false;
    bool noSpreadsheetProgram = false;              // creating it fails with 429
    std::optional<int32_t> lastRow = std::nullopt;  // of the imported data; default 1
    int exitCode = kExitSaved;
    std::string out = {}, err = {};
  };
  // Built from the program's own version numbers, so that raising them does not break the test.
  const std::string version = "gridmorph-convert " + std::to_string(programVersionMajor()) + "." +
                              std::to_string(programVersionMinor()) + "\nCopyright (c) 2026 the gridmorph developers\n";
  const std::string terminal =
      "gridmorph-convert: the workbook is not written to a terminal: redirect standard "
      "output to a file or a pipe\nTry 'gridmorph-convert --help'.\n";
  // The cases run in this order in one folder. Those that save use different output names, because
  // a second run to the same name would be refused as an existing workbook. The two that share
  // e.xls fail before a workbook is made.
  const Case cases[] = {
      {.what = "a workbook for a terminal",
       .args = {"in.csv", "-"},
       .outputToTerminal = true,
       .exitCode = kExitUsage,
       .err = terminal},
      {.what = "the same from standard input",
       .args = {"--force", "-", "-"},
       .outputToTerminal = true,
       .exitCode = kExitUsage,
       .err = terminal},
      {.what = "a workbook for a terminal, in Japanese",
       .args = {"in.csv", "-"},
       .language = Language::Japanese,
       .outputToTerminal = true,
       .exitCode = kExitUsage,
       .err =
           "gridmorph-convert: ブックは端末には書き出しません。標準出力をファイルかパイプにリダイレクトしてください\n"
           "詳しくは 'gridmorph-convert --help' を実行してください。\n"},
      {.what = "a named OUTPUT while standard output is a terminal",
       .args = {"in.csv", "t.xls"},
       .outputToTerminal = true,
       .out = dir / "t.xls\n"},
      {.what = "an OUTPUT of another extension",
       .args = {"in.csv", "a.ods"},
       .out = dir / "a.ods\n",
       .err = "gridmorph-convert: in.csv: '" + dir / "a.ods" +
              "' ends in neither .xls nor .xlsx; an Excel 97-2003 workbook (.xls) was saved under that name\n"},
      {.what = "an OUTPUT of another extension, in Japanese",
       .args = {"in.csv", "out.txt"},
       .language = Language::Japanese,
       .out = dir / "out.txt\n",
       .err = "gridmorph-convert: in.csv: 「" + dir / "out.txt" +
              "」の拡張子は .xls でも .xlsx でもありませんが、Excel 97-2003 ブック (.xls) として保存しました。\n"},
      {.what = "an OUTPUT of another extension, quiet", .args = {"-q", "in.csv", "b.ods"}},
      {.what = "the workbook extensions in capitals", .args = {"in.csv", "c.XLS"}, .out = dir / "c.XLS\n"},
      {.what = "a folder as INPUT",
       .args = {"folder"},
       .exitCode = kExitFailed,
       .err = "gridmorph-convert: folder: is a folder, not a file\n"},
      {.what = "a folder as INPUT, in Japanese",
       .args = {"folder/"},
       .language = Language::Japanese,
       .exitCode = kExitFailed,
       .err = "gridmorph-convert: folder: フォルダーです。変換するファイルを指定してください。\n"},
      {.what = "--excel without Excel",
       .args = {"--excel", "in.csv", "e.xls"},
       .noSpreadsheetProgram = true,
       .exitCode = kExitFailed,
       .err = "gridmorph-convert: in.csv: Error (429)\n  The ActiveX component cannot create the object.\n"
              "gridmorph-convert: in.csv: --excel needs Microsoft Excel on Windows (without --excel the built-in "
              "engine converts)\n"},
      {.what = "the built-in engine failing alike",
       .args = {"in.csv", "e.xls"},
       .noSpreadsheetProgram = true,
       .exitCode = kExitFailed,
       .err = "gridmorph-convert: in.csv: Error (429)\n  The ActiveX component cannot create the object.\n"},
      {.what = "one blank row asked for, none inserted",
       .args = {"--start-row=1", "in.csv", "r1.xls"},
       .lastRow = 65536,
       .out = dir / "r1.xls\n",
       .err = "gridmorph-convert: in.csv: 1 blank row was asked for above the data, but 0 were inserted.\n"
              "  The data reaches the sheet's last row, so no rows can be inserted.\n"},
      {.what = "three blank rows asked for, one inserted",
       .args = {"--start-row=3", "in.csv", "r3.xls"},
       .lastRow = 65535,
       .out = dir / "r3.xls\n",
       .err = "gridmorph-convert: in.csv: 3 blank rows were asked for above the data, but 1 was inserted.\n"
              "  The data and the blank rows together would pass the sheet's 65536 rows, so only 1 blank row was "
              "inserted.\n"},
      {.what = "--version",
       .args = {"--version"},
       .out = version + "License MIT.\n"
                        "This is free software: you are free to change and redistribute it.\n"
                        "There is NO WARRANTY, to the extent permitted by law.\n"},
      {.what = "--version, in Japanese",
       .args = {"--version"},
       .language = Language::Japanese,
       .out = version + "ライセンス: MIT\n"
                        "これはフリーソフトウェアです。自由に変更し、再配布できます。\n"
                        "法律で認められる範囲で、一切の保証はありません。\n"},
  };
  dir.write("in.csv", "a\r\n");
  std::filesystem::create_directory(dir / "folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outputToTerminal = c.outputToTerminal;
    // Set anew for each case, also to nothing, so that the failure of one case does not reach the
    // next.
    factory.createError = c.noSpreadsheetProgram ? std::optional(Error(err::kCannotCreateObject)) : std::nullopt;
    // The recorder answers Row with this, and the converter takes it as the last row of the data.
    // With 65536 no row is free and 0 blank rows go in; with 65535 and three asked for, 65536 -
    // 65535 = 1 goes in.
    factory.script->values["Row"] = Variant(c.lastRow.value_or(1));
    // The number of recorded calls so far, of whatever kind. The trace grows over the cases, so a
    // usage error is checked by this length staying the same.
    const size_t saves = factory.script->trace.size();
    standardInputRead = 0;
    EXPECT_EQ(run(c.args, c.language), c.exitCode);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
    if (c.exitCode == kExitUsage) {
      EXPECT_EQ(factory.script->trace.size(), saves) << "a usage error converts nothing";
    }
  }
  EXPECT_EQ(test::TempDir::entriesOf(dir / "folder"), std::vector<std::string>{});
}

// Text that is no number and a number outside the range, such as 70000 above 32767, get the same
// message.
TEST_F(ConverterTest, UsageErrorsAreOneLineAndAPointerToTheHelp) {
  struct Case {
    std::vector<std::string> args;
    Language language;
    std::string message;
  } cases[] = {
      {{"--nope"},
       Language::English,
       "gridmorph-convert: unrecognized option '--nope'\nTry 'gridmorph-convert --help'.\n"},
      {{"--start-row", "x", "in.csv"},
       Language::English,
       "gridmorph-convert: invalid --start-row 'x': give a whole number from -32768 to 32767\n"
       "Try 'gridmorph-convert --help'.\n"},
      {{"--start-row=70000", "in.csv"},
       Language::Japanese,
       "gridmorph-convert: --start-row の値 '70000' が正しくありません。"
       "-32768 から 32767 までの整数を指定してください\n"
       "詳しくは 'gridmorph-convert --help' を実行してください。\n"},
      {{"-o", ".", "a/in.csv", "b/in.csv"},
       Language::English,
       "gridmorph-convert: two INPUTs would make the same workbook '" + dir / "in.xls" +
           "'\nTry 'gridmorph-convert --help'.\n"},
  };
  // Both inputs exist, so the clash of names is all there is to refuse: with -o . each would
  // become in.xls in the current folder. It is found before the first of them is converted.
  std::filesystem::create_directory(dir / "a");
  std::filesystem::create_directory(dir / "b");
  dir.write("a/in.csv", "a\r\n");
  dir.write("b/in.csv", "b\r\n");
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args, c.language), kExitUsage);
    EXPECT_EQ(err.str(), c.message);
    EXPECT_EQ(out.str(), "");
  }
  // The trace was not cleared in between, so this one check covers all the runs above.
  EXPECT_TRUE(factory.script->trace.empty()) << "a usage error converts nothing";
  // Asking for help is a success and goes to standard output. The comparison covers the first line
  // alone, so the rest of the help may change freely.
  EXPECT_EQ(run({"--help"}), kExitSaved);
  EXPECT_EQ(out.str().rfind("Usage: gridmorph-convert [OPTION]... INPUT [OUTPUT]\n", 0), 0u);
  EXPECT_EQ(run({"--help"}, Language::Japanese), kExitSaved);
  EXPECT_EQ(out.str().rfind("使い方: gridmorph-convert [OPTION]... INPUT [OUTPUT]\n", 0), 0u);
}

// Rows, fields or characters past the sheet's limits: the workbook is
// saved, and the exit code says what is missing from it.
TEST_F(ConverterTest, DataLeftOutIsExitThree) {
  // The content is tiny; the import reports data left out because of the name listed below.
  dir.write("wide.csv", "a\r\n");
  leaveOutOf = {"wide.txt"};
  EXPECT_EQ(run({"wide.csv"}), kExitSavedDataLeftOut);
  EXPECT_EQ(out.str(), dir / "wide.xls" + "\n");
  // Not saved, it is a failure as any other.
  factory.script->failOn = {{"call Workbooks(Int16(1)).SaveAs", Error(61)}};
  // The import still reports data left out, but the failed save decides the code. --force is
  // needed because the first run saved wide.xls.
  EXPECT_EQ(run({"--force", "wide.csv"}), kExitFailed);
}

TEST_F(ConverterTest, SeveralInputsEndWithTheWorstCode) {
  std::filesystem::create_directory(dir / "out");
  dir.write("a.csv", "a\r\n");
  dir.write("b.csv", "b\r\n");
  dir.write("wide.csv", "c\r\n");
  leaveOutOf = {"wide.txt"};
  // The input with data left out stands in the middle, so its code has to survive the success that
  // follows it.
  EXPECT_EQ(run({"-o", "out", "a.csv", "wide.csv", "b.csv"}), kExitSavedDataLeftOut);
  EXPECT_EQ(out.str(), dir / "out/a.xls\n" + dir / "out/wide.xls\n" + dir / "out/b.xls\n");
  // The working copies lie beside the inputs, not in the output folder.
  EXPECT_EQ(openTexts(), (std::vector<std::string>{openTextOf(dir / "a.txt"), openTextOf(dir / "wide.txt"),
                                                   openTextOf(dir / "b.txt")}));
  // b.xls exists now: it is left alone (2), which ranks above the data
  // left out (3); a missing input (1) ranks above both, and the rest are
  // still converted.
  std::filesystem::remove(dir / "out/a.xls");
  std::filesystem::remove(dir / "out/wide.xls");
  // The ranking is not numeric: from mildest to worst it runs 0, 3, 2, 1. Here wide.csv gives 3
  // and b.csv gives 2, so the run ends with 2.
  EXPECT_EQ(run({"--output-dir=out", "wide.csv", "b.csv"}), kExitUsage);
  std::filesystem::remove(dir / "out/wide.xls");
  // The missing input comes first, so the workbooks named below show that the run went on after
  // the worst result.
  EXPECT_EQ(run({"-o", "out", "missing.csv", "wide.csv", "b.csv", "a.csv"}), kExitFailed);
  EXPECT_EQ(out.str(), dir / "out/wide.xls\n" + dir / "out/a.xls\n");
  EXPECT_EQ(err.str(),
            "gridmorph-convert: missing.csv: File not found.\n"
            "gridmorph-convert: b.csv: '" +
                dir / "out/b.xls" + "' exists already and was left as it is (use --force to replace it)\n");
}

// Standard input is copied to a private folder and converted from there;
// the workbook for standard output is saved there and written out. The
// folder is gone afterwards, whatever happened.
TEST_F(ConverterTest, StandardInputAndOutputGoThroughAPrivateFolder) {
  standardInput = "a,b\r\n00123,x\r\n";
  EXPECT_EQ(run({"-", "-"}), kExitSaved);
  EXPECT_EQ(out.str(), "saved");
  EXPECT_EQ(err.str(), "");
  // The copy is named after the input as the user gave it, so "-" becomes "-.txt" inside the
  // private folder.
  EXPECT_EQ(openText(), openTextOf(dir / "private-1/-.txt"));
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), std::vector<std::string>{});

  standardInput = "a\r\n";
  standardInputRead = 0;
  EXPECT_EQ(run({"-", "out.xls"}), kExitSaved);
  EXPECT_EQ(out.str(), dir / "out.xls\n");
  // A named output is saved at its own path, even when the input came through the private folder.
  EXPECT_EQ(test::TempDir::read(dir / "out.xls"), "saved");
  dir.write("in.csv", "a\r\n");
  EXPECT_EQ(run({"in.csv", "-"}), kExitSaved);
  EXPECT_EQ(out.str(), "saved");
  // There is no in.xls: the workbook meant for standard output was not saved beside its input.
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), (std::vector<std::string>{"in.csv", "out.xls"}));

  // A failed save names standard output as the user did, and leaves
  // nothing.
  standardInputRead = 0;
  factory.script->failOn = {{"call Workbooks(Int16(1)).SaveAs", Error(61)}};
  EXPECT_EQ(run({"-", "-"}), kExitFailed);
  // Nothing of the workbook reaches standard output when its save fails, so a reader does not get
  // a part of one.
  EXPECT_EQ(out.str(), "");
  EXPECT_THAT(err.str(), ::testing::StartsWith("gridmorph-convert: -: The converted workbook could not be saved"));
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), (std::vector<std::string>{"in.csv", "out.xls"}));
}

// -q: no names of saved workbooks and no warnings; the messages of a
// conversion that failed still come.
TEST_F(ConverterTest, QuietSaysOnlyWhatFailed) {
  dir.write("in.csv", "a\r\n");
  dir.write("list.csv", "a\r\n");
  dir.write("list.xls", "old");
  // Removing what a stopped run left is a note: not for a quiet run.
  dir.write(".gridmorph-7ffffffe-0001.tmp", "");
  // One input saves, one meets an existing workbook and one is missing, so the code is the worst
  // of 0, 2 and 1. With -o the names are all inputs; otherwise a second name would be the output.
  EXPECT_EQ(run({"-q", "-o", ".", "in.csv", "list.csv", "missing.csv"}), kExitFailed);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "gridmorph-convert: list.csv: '" + dir / "list.xls" +
                           "' exists already and was left as it is (use --force to replace it)\n"
                           "gridmorph-convert: missing.csv: File not found.\n");
  // The silent input was converted all the same.
  EXPECT_TRUE(std::filesystem::exists(dir / "in.xls"));
}

// Paths show without "." and ".." steps, when that is the same file (and,
// on Windows, with "\" throughout).
TEST_F(ConverterTest, MessagesShowNormalisedPaths) {
  // The folder has to exist, or a path that steps into sub and back out could not be opened on
  // systems that check each step.
  std::filesystem::create_directory(dir / "sub");
  dir.write("in.csv", "a\r\n");
  dir.write("in.xls", "old");
  // The expected text goes through the same kind of normalisation, so its separators match on
  // every platform.
  const std::string shown = utf8Of(utf8Path(dir / "in.xls").lexically_normal());
  // The two names reduce to in.csv and in.xls. The message keeps the input relative, as it was
  // given, but shows the output with its full path.
  EXPECT_EQ(run({"sub/.././in.csv", "./sub//../in.xls"}), kExitUsage);
  EXPECT_EQ(err.str(), "gridmorph-convert: in.csv: '" + shown +
                           "' exists already and was left as it is (use --force to replace it)\n");
  EXPECT_EQ(run({"--force", dir / "sub/../in.csv"}), kExitSaved);
  EXPECT_EQ(out.str(), shown + "\n");
}

// The output may name the working copy's name in another spelling; the
// copy must then take another name, or the workbook would be saved onto it
// and deleted with it.
TEST_F(ConverterTest, AnOutputSpelledDifferentlyIsStillNeverTheWorkingCopy) {
  dir.write("in.csv", "a\r\n");
  std::filesystem::create_directory(dir / "sub");
  // All of these lead to in.txt in the test's folder, the name the working copy of in.csv would
  // take first.
  std::vector<std::string> outputs = {"./in.txt", ".//in.txt", "sub/../in.txt"};
#ifndef _WIN32  // mingw's std::filesystem makes no symbolic links
  // The link leads back to the test's folder, so sub/up/in.txt is in.txt as well. Comparing the
  // text of the paths cannot show this; the file system has to be asked.
  std::filesystem::create_directory_symlink(dir.path(), dir / "sub/up");
  outputs.push_back("sub/up/in.txt");
#endif
  for (const std::string& output : outputs) {
    // Without this, openText could return the line of an earlier spelling when the current run
    // imported nothing.
    factory.script->trace.clear();
    EXPECT_EQ(run({"--force", "in.csv", output}), kExitSaved) << output << ": " << err.str();
    EXPECT_EQ(openText(), openTextOf(dir / "in(1).txt")) << output;
    // The workbook is still there after the run has deleted its working copy, so the two were
    // different files.
    EXPECT_EQ(test::TempDir::read(dir / "in.txt"), "saved") << output;
    // Leaves the name free for the next spelling. Were in.txt still there, the copy would avoid it
    // just for being taken, and the spelling would not be tested.
    std::filesystem::remove(dir / "in.txt");
  }
}

// A back end that reports a save without leaving the file is not believed.
TEST_F(ConverterTest, ASaveThatLeftNoFileFails) {
  dir.write("in.csv", "a\r\n");
  // From now on SaveAs succeeds in the recorder but makes no file.
  factory.script->savedBytes.reset();
  EXPECT_EQ(run({"in.csv"}), kExitFailed);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "gridmorph-convert: in.csv: the saved workbook '" + dir / "in.xls" + "' is not there\n");
  // No --force is needed, since the first run left no workbook behind.
  EXPECT_EQ(run({"in.csv"}, Language::Japanese), kExitFailed);
  EXPECT_EQ(err.str(), "gridmorph-convert: in.csv: 保存したブック「" + dir / "in.xls" + "」が見つかりません。\n");
}

TEST_F(ConverterTest, AnOutputNamedXlsxIsSavedAsAnXlsxWorkbook) {
  dir.write("in.csv", "a\r\n");
  // The extension is matched without regard to case, and the file keeps the spelling the user
  // gave.
  EXPECT_EQ(run({"in.csv", "out.XLSX"}), kExitSaved);
  EXPECT_EQ(out.str(), dir / "out.XLSX" + "\n");
  // The format is passed twice, as a hint when the object is created and again at SaveAs, and the
  // two have to agree. A workbook named .xls is saved with -4143 instead of 51.
  EXPECT_EQ(factory.created, std::vector<std::string>{"Excel.Application(FileFormat=Int16(51))"});
  EXPECT_EQ(factory.script->lastStartingWith("call Workbooks(Int16(1)).SaveAs"),
            "call Workbooks(Int16(1)).SaveAs(FileName=Text(\"" + dir / "out.XLSX" + "\"), FileFormat=Int16(51))");
}

}  // namespace
}  // namespace gm::cli
