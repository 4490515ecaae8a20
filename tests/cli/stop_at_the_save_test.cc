// A termination request that comes as the workbook is put in place, with
// the real engine and writers: the request is raised from inside the
// file calls of the save (or the write of standard output), so it lands
// on either side of the point of no return every time.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <sstream>
#include <streambuf>

#include "engine/embedded_excel.h"
#include "platform/termination.h"
#include "support/engine_converter.h"
#include "support/faulty_file_system.h"
#include "support/recording_opener.h"
#include "support/temp_dir.h"
#include "xls/atomic_save.h"
#ifdef GM_WITH_XLSX
#include "xlsx/xlsx_writer.h"
#endif

namespace gm::cli {
namespace {

// Standard output that raises SIGTERM while it takes its first bytes.
class StoppingOutput : public std::stringbuf {
 protected:
  std::streamsize xsputn(const char* data, std::streamsize n) override {
    if (!raised_) {
      raised_ = true;
      ::raise(SIGTERM);
    }
    return std::stringbuf::xsputn(data, n);
  }

 private:
  bool raised_ = false;
};

class StopAtTheSave : public ::testing::Test {
 protected:
  // Where the save's file calls raise SIGTERM: as the finished temporary
  // beside the workbook is closed, the rename being next (not as an .xlsx
  // save's zip, in the temporary folder, is); or once the rename has put it
  // in place.
  enum class StopAt { kNowhere, kTemporaryClosed, kRenamed };

  // The save goes through `ops`, which raises the request where a test says.
  StopAtTheSave() {
    converter.adjustServices = [this](engine::EngineServices& services) {
      services.saveWorkbook = [this](const model::Workbook& workbook, const std::string& path,
                                     engine::BookFormat format, xls::FileAccess access) {
#ifdef GM_WITH_XLSX
        if (format == engine::BookFormat::kXlsx) return xlsx::saveXlsxAtomically(workbook, path, ops, access);
#endif
        (void)format;
        xls::saveWorkbookAtomically(workbook, path, ops, access);
      };
    };
  }

  // The request stays noted after a watch ends; a new watch begins without
  // it, so the tests that follow in this process start clean.
  ~StopAtTheSave() override { TerminationWatch clean; }

  void stopAt(StopAt at) {
    ops.clearFaults();
    auto stop = [] { ::raise(SIGTERM); };
    if (at == StopAt::kTemporaryClosed) ops.after(test::FileOp::kClose, stop).in(dir.path());
    if (at == StopAt::kRenamed) ops.after(test::FileOp::kReplace, stop);
  }

  // Runs the converter under a watch of its own, as main() does.
  int run(const std::vector<std::string>& args, std::streambuf* output = nullptr) {
    std::ostream out(output ? output : &outText);
    outText.str("");
    err.str("");
    TerminationWatch watch;
    return converter.run(args, out, err);
  }

  // An .xls workbook (a compound file), or an .xlsx one (a ZIP archive).
  static bool isWorkbook(const std::string& bytes, bool xlsx = false) {
    return bytes.rfind(xlsx ? "PK\x03\x04" : "\xD0\xCF\x11\xE0", 0) == 0;
  }

  test::TempDir dir;
  test::FaultyFileSystem fs{dir.path()};
  test::FaultyFileSystem ops;
  test::RecordingOpener opener;
  test::EngineConverter converter{fs, opener, dir.path()};
  std::ostringstream err;
  std::stringbuf outText;
};

// Up to the rename the request stops the run: the old workbook stays, the
// temporary and the working copy go, 143. After it the new workbook is
// there and the run says so, as a saved run does.
TEST_F(StopAtTheSave, TheRenameDecidesWhetherTheRunWasStoppedOrSaved) {
  std::vector<std::string> outputs = {"list.xls"};
#ifdef GM_WITH_XLSX
  outputs.push_back("list.xlsx");
#endif
  dir.write("list.csv", "00123,東京\r\n");
  const std::string old = "the previous workbook";
  for (const std::string& name : outputs) {
    SCOPED_TRACE(name);
    const std::string output = dir.write(name, old);

    stopAt(StopAt::kTemporaryClosed);
    EXPECT_EQ(run({"--force", "list.csv", name}), 143);
    EXPECT_EQ(outText.str(), "");
    EXPECT_EQ(err.str(), "gridmorph-convert: list.csv: interrupted (signal 15); the files being made were removed\n");
    EXPECT_TRUE(test::TempDir::read(output) == old) << "the old workbook was replaced";
    EXPECT_EQ(test::TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", name}));

    stopAt(StopAt::kRenamed);
    EXPECT_EQ(run({"--force", "list.csv", name}), 0);
    EXPECT_EQ(outText.str(), output + "\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(isWorkbook(test::TempDir::read(output), name.back() == 'x'));
    EXPECT_EQ(test::TempDir::entriesOf(dir.path()), (std::vector<std::string>{"list.csv", name}));
    std::filesystem::remove(output);
  }
}

// With INPUTs still to go, a request after the rename keeps that workbook
// and ends the run before the next: the names of what was saved, a line
// that says what was not converted, and 128 + the signal.
TEST_F(StopAtTheSave, ARequestAfterTheRenameStillEndsARunOfSeveralInputs) {
  std::filesystem::create_directory(dir / "out");
  dir.write("a.csv", "a\r\n");
  dir.write("b.csv", "b\r\n");
  stopAt(StopAt::kRenamed);
  EXPECT_EQ(run({"-o", "out", "a.csv", "b.csv"}), 143);
  EXPECT_EQ(outText.str(), dir / "out/a.xls\n");
  EXPECT_EQ(err.str(),
            "gridmorph-convert: a.csv: interrupted (signal 15) once the workbook was saved; the INPUTs after it were "
            "not converted\n");
  EXPECT_TRUE(isWorkbook(test::TempDir::read(dir / "out/a.xls")));
  EXPECT_EQ(test::TempDir::entriesOf(dir / "out"), std::vector<std::string>{"a.xls"});
  // -q keeps the line: it tells of a run that did not do all it was asked.
  std::filesystem::remove(dir / "out/a.xls");
  EXPECT_EQ(run({"-q", "-o", "out", "a.csv", "b.csv"}), 143);
  EXPECT_EQ(outText.str(), "");
  EXPECT_NE(err.str().find("once the workbook was saved"), std::string::npos) << err.str();
}

// On standard output the workbook is saved once all of it has gone out: the
// save into the private folder is not yet that, and a request while the
// last piece is written is too late to stop anything.
TEST_F(StopAtTheSave, OnStandardOutputTheLastPieceWrittenIsThePointOfNoReturn) {
  dir.write("small.csv", "00123,東京\r\n");
  // More than one piece of writeOut's (1 MiB) as a workbook.
  std::string big;
  for (int r = 0; r < 40000; ++r) {
    const std::string n = std::to_string(r);
    big += n + ",行" + n + ",abcdefghijklmnopqrstuvwxyz-" + n + "\r\n";
  }
  dir.write("big.csv", big);
  const std::string interrupted = "interrupted (signal 15); the files being made were removed\n";

  stopAt(StopAt::kRenamed);  // the private copy in place, nothing out yet
  EXPECT_EQ(run({"small.csv", "-"}), 143);
  EXPECT_EQ(outText.str(), "");
  EXPECT_EQ(err.str(), "gridmorph-convert: small.csv: " + interrupted);
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), (std::vector<std::string>{"big.csv", "small.csv"}));

  stopAt(StopAt::kNowhere);
  {
    StoppingOutput output;
    EXPECT_EQ(run({"small.csv", "-"}, &output), 0);
    EXPECT_TRUE(isWorkbook(output.str()));
    EXPECT_EQ(err.str(), "");
  }
  {
    StoppingOutput output;
    EXPECT_EQ(run({"big.csv", "-"}, &output), 143);
    EXPECT_EQ(output.str().size(), size_t{1} << 20) << "one piece out, then the stop";
    EXPECT_EQ(err.str(), "gridmorph-convert: big.csv: " + interrupted);
  }
  EXPECT_EQ(test::TempDir::entriesOf(dir.path()), (std::vector<std::string>{"big.csv", "small.csv"}));
}

}  // namespace
}  // namespace gm::cli
