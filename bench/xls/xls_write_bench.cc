// Time to write a workbook: to memory (the writer alone), to a file in the
// page cache (no flush), and with the flush to disk. Run with one thread:
//   build/bench/xls/xls_write_bench --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/file_system_wrapper.h"
#include "sample_models.h"
#include "xls/atomic_save.h"
#include "xls/xls_writer.h"

namespace gm::bench {
namespace {

// Accepts the bytes without storing them: the writer's own cost.
class CountingSink : public xls::ByteSink {
 public:
  void write(const uint8_t* data, size_t size) override {
    bytes += size;
    benchmark::DoNotOptimize(data);
  }
  size_t bytes = 0;
};

// The data stops in the page cache: neither the flush nor the early start
// of the disk writes happens.
class NoFlushFiles : public FileSystemWrapper {
 public:
  NoFlushFiles() : FileSystemWrapper(nativeFileSystem()) {}
  void flush(OutputFile&) override {}
  void startWriteback(OutputFile&, uint64_t, uint64_t) override {}
};

// Each model is built on first use and kept for the rest of the run.
const model::Workbook& model(int64_t which) {
  if (which == 0) {
    static const model::Workbook mixed = mixedSheet(65535, 20);
    return mixed;
  }
  if (which == 1) {
    static const model::Workbook full = fullSheet(false);
    return full;
  }
  static const model::Workbook distinct = fullSheet(true);
  return distinct;
}

void toMemory(benchmark::State& state) {
  const model::Workbook& wb = model(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    CountingSink sink;
    xls::writeWorkbook(wb, sink);
    bytes = sink.bytes;
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

// A folder of the run's own in the system's temporary folder, made on first
// use (a name already there is never shared) and removed when the run ends.
std::string tempFolder() {
  static const struct Folder {
    std::string path;
    Folder() {
      namespace fs = std::filesystem;
      std::random_device entropy;
      fs::path candidate;
      do candidate = fs::temp_directory_path() / ("gm-xls-bench-" + std::to_string(entropy()));
      while (!fs::create_directory(candidate));
      path = candidate.string();
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

void toFile(benchmark::State& state, bool flush) {
  const model::Workbook& wb = model(state.range(0));
  std::string path = tempFolder() + "/bench.xls";
  NoFlushFiles noFlush;
  for (auto _ : state) {
    xls::saveWorkbookAtomically(wb, path, flush ? nativeFileSystem() : noFlush);
    // A new file each time, as the program saves after deleting the old
    // output; replacing a file would add the cost of freeing the old one.
    state.PauseTiming();
    std::remove(path.c_str());
    state.ResumeTiming();
  }
}

void toPageCache(benchmark::State& state) { toFile(state, false); }
void toDisk(benchmark::State& state) { toFile(state, true); }

// Argument: 0 = 65535 x 20 mixed, 1 = 65536 x 256 mixed, 2 = 65536 x 256 all distinct.
BENCHMARK(toMemory)->ArgName("model")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(toPageCache)->ArgName("model")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(toDisk)->ArgName("model")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace gm::bench
