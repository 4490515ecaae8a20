// What the COM path costs, with the built-in engine as the server (Windows,
// under Wine; run through bench/com/run, which registers the servers):
//
//   com_bench calls [N]              one automation call: the engine without
//                                    COM, in process (DLL) and across
//                                    processes (local server)
//   com_bench convert CSV XLS        TextToExcel on CSV: embedded, then
//                                    through the local server
//   com_bench start-rows ROWS [CSV]  the start-row loop: one Insert call per
//                                    blank row, across processes
//
// Figures go to standard output, one line each.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "automation/com/com_object.h"
#include "automation/com/com_object_factory.h"
#include "automation/factory_registry.h"
#include "com_server/engine_class.h"
#include "common/globals.h"
#include "export/text_to_excel.h"

namespace {

using Clock = std::chrono::steady_clock;

// The clock is wall time, so waiting for a server in another process counts in full. The end is
// read only after work() has returned, and whatever work() builds and destroys inside itself is
// part of the figure.
double secondsOf(const std::function<void()>& work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keeps a run unattended: a message goes to standard error, away from the figures, and is answered
// at once with its own default button, so no export stops to wait for a user.
class SilentUi : public gm::UiServices {
 public:
  gm::MsgAnswer messageBox(const gm::MessageBoxRequest& request) override {
    std::fprintf(stderr, "[%s] %s\n", request.title.c_str(), request.text.c_str());
    return request.defaultButton;
  }
  void setMousePointer(int) override {}
};

// The registry's engine is registered with this ui, so ui is declared first: it exists before the
// constructor body runs and is destroyed after the registry.
struct Embedded {
  SilentUi ui;
  gm::FactoryRegistry registry;
  Embedded() { gm::com_server::registerServerEngine(registry, ui, gm::com_server::noHandOver()); }
};

// Calls per second of three kinds: a property read as the export makes it
// (GetIDsOfNames and Invoke), the Invoke alone with the DISPID known, and
// the export's walk to a range (Workbooks(1).Worksheets(1).Range("1:1"):
// three reads, three objects made and released).
void calls(int n) {
  Embedded embedded;
  struct Back {
    const char* name;
    std::function<gm::ObjectRef()> make;
    // How many reads are timed. The two cheap in-process kinds get ten times as many as the
    // cross-process one: with n = 2000 that is 20000, 20000 and 2000. The figures are divided by
    // this count, so they stay comparable.
    int n;
  } backs[] = {
      {"embedded, no COM", [&] { return embedded.registry.createObject("Excel.Application"); }, n * 10},
      {"in process",
       [] {
         // Static, so the factory is made on the first call and still exists when the loop below
         // releases the application object at the end of its pass.
         static gm::com::ComObjectFactory f(gm::com::ServerKind::InProcess);
         return f.createObject("Excel.Application");
       },
       n * 10},
      {"across processes",
       [] {
         static gm::com::ComObjectFactory f(gm::com::ServerKind::Local);
         return f.createObject("Excel.Application");
       },
       n},
  };
  const std::string csv = "a,b\r\n";
  char folder[MAX_PATH];
  ::GetTempPathA(MAX_PATH, folder);
  const std::string input = std::string(folder) + "com_bench_calls.csv";
  if (FILE* f = std::fopen(input.c_str(), "wb")) {
    std::fwrite(csv.data(), 1, csv.size(), f);
    std::fclose(f);
  }
  for (Back& b : backs) {
    gm::ObjectRef app = b.make();
    // Done before any timing: the walk below asks for Workbooks(1), which needs an open workbook.
    gm::getObject(*app, "Workbooks")->call("OpenText", {{"FileName", gm::Variant(input)}});
    double read = secondsOf([&] {
      for (int i = 0; i < b.n; ++i) app->get("Visible");
    });
    // Stays negative for the embedded engine, whose object is no ComObject and has no IDispatch to
    // call. The printout turns that into 0.00, which there means "not measured".
    double invokeOnly = -1;
    if (auto* com = dynamic_cast<gm::com::ComObject*>(app.get())) {
      // GetIDsOfNames takes pointers to writable wide characters, hence a std::wstring of its own
      // instead of a literal.
      std::wstring name = L"Visible";
      LPOLESTR names[] = {name.data()};
      DISPID id = 0;
      // Looked up once, outside the timed part, so that the loop below pays for Invoke alone. The
      // difference from the read figure is roughly what the name lookup and the wrapper add.
      com->dispatch()->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
      invokeOnly = secondsOf([&] {
        for (int i = 0; i < b.n; ++i) {
          DISPPARAMS none{nullptr, nullptr, 0, 0};
          // Each pass starts with an initialized VARIANT and clears it after the call, so a result
          // that owns memory would not pile up over thousands of reads.
          VARIANT result;
          ::VariantInit(&result);
          com->dispatch()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                                  nullptr);
          ::VariantClear(&result);
        }
      });
    }
    double walk = secondsOf([&] {
      // One walk makes three property reads, so a quarter of the count keeps the time in bounds:
      // 2000 reads go with 500 walks. The intermediate objects are temporaries, released at the
      // end of the statement and so within the timing.
      for (int i = 0; i < b.n / 4; ++i)
        gm::getObject(*gm::getObject(*gm::getObject(*app, "Workbooks", {gm::Variant(int16_t{1})}), "Worksheets",
                                     {gm::Variant(int16_t{1})}),
                      "Range", {gm::Variant("1:1")});
    });
    std::printf("%-18s  read %8.2f us   invoke alone %8.2f us   walk to a range %9.2f us   (%d reads)\n", b.name,
                read / b.n * 1e6, invokeOnly < 0 ? 0.0 : invokeOnly / b.n * 1e6, walk / (b.n / 4) * 1e6, b.n);
  }
  ::DeleteFileA(input.c_str());
}

// One export from a clean start: the global field lengths are emptied and the old output deleted,
// so no run inherits anything from the one before. Fit, filter and frozen panes are on, the start
// column is 0, and the delimiter is the first flag, not the tab one. Gives TextToExcel's result
// code.
int16_t exportOnce(gm::ObjectFactory& objects, gm::UiServices& ui, const std::string& csv, const std::string& xls,
                   int16_t startRow) {
  gm::gFieldLen.clear();
  gm::gFieldCount = 0;
  ::DeleteFileA(xls.c_str());
  return gm::TextToExcel({ui, objects}, csv, xls, 1, 1, 1, startRow, 0, {true, false}, 1);
}

void convert(const std::string& csv, const std::string& xls) {
  Embedded embedded;
  int16_t saved = 0;
  double direct = secondsOf([&] { saved = exportOnce(embedded.registry, embedded.ui, csv, xls, 0); });
  std::printf("embedded, no COM    %.3f s (result %d)\n", direct, saved);
  double local = secondsOf([&] {
    // Made inside the timed work, so starting the server and letting go of it are both counted.
    gm::com::ComObjectFactory excel(gm::com::ServerKind::Local);
    saved = exportOnce(excel, embedded.ui, csv, xls, 0);
  });
  std::printf("local server        %.3f s (result %d, the server's start included)\n", local, saved);
}

// Gets the cost of a row by subtraction. Both cross-process runs make their own factory and
// convert the same CSV, one with the blank rows and one without, so start and conversion cancel
// out. With 1000 rows, 3.2 s against 1.2 s leaves 2.0 s, or 2.000 ms a row.
void startRows(int16_t rows, const std::string& csv, const std::string& xls) {
  Embedded embedded;
  int16_t saved = 0;
  double direct = secondsOf([&] { saved = exportOnce(embedded.registry, embedded.ui, csv, xls, rows); });
  double base = secondsOf([&] {
    gm::com::ComObjectFactory excel(gm::com::ServerKind::Local);
    exportOnce(excel, embedded.ui, csv, xls, 0);
  });
  double local = secondsOf([&] {
    gm::com::ComObjectFactory excel(gm::com::ServerKind::Local);
    saved = exportOnce(excel, embedded.ui, csv, xls, rows);
  });
  std::printf(
      "%d blank rows: embedded %.3f s; across processes %.3f s, %.3f s without them: %.3f ms a row "
      "(result %d)\n",
      rows, direct, local, base, (local - base) / rows * 1e3, saved);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  char folder[MAX_PATH];
  ::GetTempPathA(MAX_PATH, folder);
  const std::string xls = std::string(folder) + "com_bench.xls";
  if (mode == "calls") {
    calls(argc > 2 ? std::atoi(argv[2]) : 2000);
  } else if (mode == "convert" && argc > 3) {
    convert(argv[2], argv[3]);
  } else if (mode == "start-rows" && argc > 2) {
    // A CSV named by the user is only read; the one-line sample is written just when none is
    // given.
    std::string csv = argc > 3 ? argv[3] : std::string(folder) + "com_bench_rows.csv";
    if (argc <= 3)
      if (FILE* f = std::fopen(csv.c_str(), "wb")) {
        std::fputs("00123,\x8E\x52\x93\x63\r\n", f);
        std::fclose(f);
      }
    // The export takes its start row as an int16_t, so ROWS can be 32767 at most.
    startRows(static_cast<int16_t>(std::atoi(argv[2])), csv, xls);
  } else {
    std::fprintf(stderr, "usage: com_bench calls [N] | convert CSV XLS | start-rows ROWS [CSV]\n");
    return 2;
  }
  ::DeleteFileA(xls.c_str());
  return 0;
}
