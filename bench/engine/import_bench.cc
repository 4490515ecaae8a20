// Throughput of the text import on generated CP932 data: the sheet sizes
// the conversion is measured with, and streams far past the sheet's end.
// Peak memory (max RSS of the process so far) is reported as a counter.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "engine/import/text_import.h"
#include "platform/cp932.h"
#include "support/platform/memory_use.h"

namespace {

using gm::engine::ByteSource;
using gm::engine::CellSink;
using gm::engine::TextImportOptions;

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(const std::string& bytes) : bytes_(bytes) {}
  size_t read(char* buffer, size_t capacity) override {
    size_t n = std::min(capacity, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }
  bool canSeek() const override { return true; }
  void seek(uint64_t offset) override { position_ = offset; }

 private:
  const std::string& bytes_;
  size_t position_ = 0;
};

// `pattern` over and over, `size` bytes in all, made up as read.
class RepeatingSource : public ByteSource {
 public:
  RepeatingSource(std::string pattern, uint64_t size) : pattern_(std::move(pattern)), size_(size) {}
  size_t read(char* buffer, size_t capacity) override {
    size_t n = 0;
    while (n < capacity && position_ < size_) {
      size_t at = position_ % pattern_.size();
      size_t take = std::min<uint64_t>({capacity - n, pattern_.size() - at, size_ - position_});
      std::memcpy(buffer + n, pattern_.data() + at, take);
      n += take;
      position_ += take;
    }
    return n;
  }

 private:
  std::string pattern_;
  uint64_t size_;
  uint64_t position_ = 0;
};

class DiscardingSink : public CellSink {
 public:
  void onCell(int32_t, int32_t, std::string_view utf8) override { bytes += utf8.size(); }
  uint64_t bytes = 0;
};

// Rows of CP932 fields of the kinds users convert: codes with leading
// zeros, dates, names in kanji and kana, amounts, a quoted text now and then.
std::string generateCp932(int rows, int columns) {
  const std::string values[] = {
      "00123",
      "2024/01/02",
      gm::utf8ToCp932("東京都千代田区"),
      "12345678901234567890",
      gm::utf8ToCp932("ｶﾌﾞｼｷｶﾞｲｼｬ"),
      "1e5",
      gm::utf8ToCp932("\"株式会社,髙橋\""),
      "-42.50",
      gm::utf8ToCp932("山田　太郎"),
      "A-0001",
  };
  std::string out;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c) out += ',';
      out += values[(r + c * 3) % 10];
    }
    out += "\r\n";
  }
  return out;
}

void reportMemory(benchmark::State& state) {
  state.counters["maxRssMB"] = static_cast<double>(gm::bench::peakResidentKb()) / 1024.0;
}

void importSheet(benchmark::State& state, int rows, int columns) {
  const std::string data = generateCp932(rows, columns);
  TextImportOptions options;
  options.comma = true;
  gm::cp932Tables();  // built once per process, not per import
  for (auto _ : state) {
    MemorySource source(data);
    DiscardingSink sink;
    auto report = gm::engine::importText(source, options, sink);
    benchmark::DoNotOptimize(sink.bytes);
    benchmark::DoNotOptimize(report.rowsImported);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  state.counters["inputMB"] = static_cast<double>(data.size()) / 1e6;
  reportMemory(state);
}

void BM_ImportCp932_65535x20(benchmark::State& state) { importSheet(state, 65535, 20); }
void BM_ImportCp932_65536x256(benchmark::State& state) { importSheet(state, 65536, 256); }

void BM_ImportFixedWidthCp932_65535x20(benchmark::State& state) {
  std::string line;
  TextImportOptions options;
  options.fixedWidth = true;
  const std::string values[] = {"00123     ", gm::utf8ToCp932("東京都千代"), "2024/01/02",
                                gm::utf8ToCp932("ｶﾌﾞｼｷ     ")};
  for (int c = 0; c < 20; ++c) {
    options.fieldStarts.push_back(c * 10);
    line += values[c % 4];
  }
  line += "\r\n";
  std::string data;
  for (int r = 0; r < 65535; ++r) data += line;
  for (auto _ : state) {
    MemorySource source(data);
    DiscardingSink sink;
    gm::engine::importText(source, options, sink);
    benchmark::DoNotOptimize(sink.bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
  reportMemory(state);
}

// A 4 GB stream: 65536 rows imported, the rest only counted; memory stays flat.
void BM_ImportStreamPastTheLastRow_4GB(benchmark::State& state) {
  const std::string line = generateCp932(1, 20);
  const uint64_t size = 4ull << 30;
  TextImportOptions options;
  options.comma = true;
  for (auto _ : state) {
    RepeatingSource source(line, size);
    DiscardingSink sink;
    auto report = gm::engine::importText(source, options, sink);
    benchmark::DoNotOptimize(report.recordsLeftOut);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  reportMemory(state);
}

// One line of 1 GB: one cell, cut at the cell limit.
void BM_ImportSingleLine_1GB(benchmark::State& state) {
  const uint64_t size = 1ull << 30;
  TextImportOptions options;
  options.comma = true;
  for (auto _ : state) {
    RepeatingSource source(gm::utf8ToCp932("東京都千代田区丸の内"), size);
    DiscardingSink sink;
    auto report = gm::engine::importText(source, options, sink);
    benchmark::DoNotOptimize(report.cellsTruncated);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  reportMemory(state);
}

}  // namespace

BENCHMARK(BM_ImportCp932_65535x20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFixedWidthCp932_65535x20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCp932_65536x256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportStreamPastTheLastRow_4GB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportSingleLine_1GB)->Unit(benchmark::kMillisecond)->Iterations(1);
