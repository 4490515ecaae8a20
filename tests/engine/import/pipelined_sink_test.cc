// The pipelined sink must hand its target exactly the cells it was given,
// in order, texts intact after their source buffers are gone, and must
// stop cleanly when the target fails or the import does.
#include "engine/import/pipelined_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include "engine/import/import_fakes.h"

namespace gm::engine {
namespace {

struct SizeRecordingSink : test::RecordingSink {
  void onInputSize(uint64_t bytes) override { inputSize = bytes; }
  uint64_t inputSize = 0;
};

TEST(PipelinedCellSink, TargetSeesTheSameCellsInOrder) {
  std::vector<test::RecordedCell> sent;
  for (int i = 0; i < 30000; ++i) {
    std::string text =
        i % 5000 == 7 ? std::string(300 * 1024, 'L') : "t" + std::to_string(i) + std::string(i % 23, 'x');
    if (i % 1000 == 3) text.clear();
    sent.push_back({i / 20, i % 20, text});
  }
  SizeRecordingSink target;
  {
    PipelinedCellSink pipeline(target);
    pipeline.onInputSize(12345);
    // Groups of uneven sizes, each from a buffer that is overwritten after
    // the call, and single cells between them.
    for (size_t at = 0, n = 1; at < sent.size(); at += n, n = n * 7 % 5003 + 1) {
      size_t count = std::min(n, sent.size() - at);
      std::vector<std::string> buffer;
      std::vector<CellSink::Cell> group;
      for (size_t i = 0; i < count; ++i) buffer.push_back(sent[at + i].text);
      for (size_t i = 0; i < count; ++i) group.push_back({sent[at + i].row, sent[at + i].col, buffer[i]});
      if (count == 1)
        pipeline.onCell(group[0].row, group[0].col, group[0].utf8);
      else
        pipeline.onCells(group.data(), group.size());
      for (std::string& b : buffer) b.assign(b.size(), '#');
    }
    pipeline.finish();
  }
  EXPECT_EQ(target.inputSize, 12345u);
  ASSERT_EQ(target.cells.size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    ASSERT_EQ(target.cells[i].row, sent[i].row) << i;
    ASSERT_EQ(target.cells[i].col, sent[i].col) << i;
    ASSERT_EQ(target.cells[i].text, sent[i].text) << i;
  }
}

// Fails on its cell number `failAt`.
class FailingSink : public CellSink {
 public:
  explicit FailingSink(int failAt) : failAt_(failAt) {}
  void onCell(int32_t, int32_t, std::string_view) override {
    if (++seen_ == failAt_) throw std::bad_alloc();
  }

 private:
  int failAt_;
  int seen_ = 0;
};

TEST(PipelinedCellSink, TheTargetsFailureReachesTheImport) {
  for (int failAt : {1, 5000, 99999}) {
    FailingSink target(failAt);
    PipelinedCellSink pipeline(target);
    bool thrown = false;
    try {
      for (int i = 0; i < 100000; ++i) pipeline.onCell(i / 10, i % 10, "text");
      pipeline.finish();
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    EXPECT_TRUE(thrown) << failAt;
  }
}

TEST(PipelinedCellSink, AnImportThatFailsStopsTheWorker) {
  test::CountingSink target;
  {
    PipelinedCellSink pipeline(target);
    for (int i = 0; i < 50000; ++i) pipeline.onCell(i / 10, i % 10, "text");
    // No finish(): the import threw; the destructor must return.
  }
  EXPECT_LE(target.count, 50000u);
}

// Stores nothing until the reading side has done all of its work ahead,
// three pieces, and been told there is no more (or ten seconds have passed,
// which fails the test rather than hang it). Until then no batch comes
// back, so the reader can only have been asking for more work.
class WaitingSink : public test::RecordingSink {
 public:
  void onHashedCells(const Cell* cells, const uint32_t* hashes, size_t count) override {
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_for(lock, std::chrono::seconds(10), [&] { return helped_ > 3; })) timedOut = true;
    }
    test::RecordingSink::onHashedCells(cells, hashes, count);
  }
  bool helpOnce() {
    std::lock_guard lock(mutex_);
    if (++helped_ <= 3) return true;
    changed_.notify_all();  // nothing more to do ahead: the reader waits now
    return false;
  }
  int helped() {
    std::lock_guard lock(mutex_);
    return helped_;
  }
  bool timedOut = false;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int helped_ = 0;
};

TEST(PipelinedCellSink, WhileEveryBatchIsInUseTheReaderWorksAhead) {
  WaitingSink target;
  {
    PipelinedCellSink pipeline(target, [&] { return target.helpOnce(); });
    for (int i = 0; i < 100000; ++i) pipeline.onCell(i / 10, i % 10, "t" + std::to_string(i));
    pipeline.finish();
  }
  EXPECT_FALSE(target.timedOut) << "the reader waited instead of working ahead";
  EXPECT_GT(target.helped(), 3) << "asked again until it had nothing more to do";
  ASSERT_EQ(target.cells.size(), 100000u);
  for (int i = 0; i < 100000; i += 997) EXPECT_EQ(target.cells[i].text, "t" + std::to_string(i)) << i;
}

}  // namespace
}  // namespace gm::engine
