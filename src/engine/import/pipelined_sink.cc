#include "engine/import/pipelined_sink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gm::engine {

PipelinedCellSink::PipelinedCellSink(CellSink& target)
    : target_(target), current_(std::make_unique<Batch>()), worker_([this] { work(); }) {}

PipelinedCellSink::~PipelinedCellSink() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void PipelinedCellSink::onInputSize(uint64_t bytes) {
  // Before the first cell the worker has nothing to do with the target.
  target_.onInputSize(bytes);
}

namespace {

// Most texts are short: copying them 8 bytes at a time beats a call to
// memcpy. Every access stays within the n bytes of `from` and `to`.
void copyText(char* to, const char* from, size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8), std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8), std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4), std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4), std::memcpy(to + n - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace

void PipelinedCellSink::onCell(int32_t row, int32_t col, std::string_view utf8) {
  Cell cell{row, col, utf8};
  onCells(&cell, 1);
}

void PipelinedCellSink::onCells(const Cell* cells, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Cell& c = cells[i];
    size_t size = c.utf8.size();
    Batch& batch = batchFor(size);
    char* text = batch.text.get() + batch.textSize;
    copyText(text, c.utf8.data(), size);
    batch.textSize += size;
    batch.cells.push_back(Cell{c.row, c.col, std::string_view(text, size)});
  }
}

PipelinedCellSink::Batch& PipelinedCellSink::batchFor(size_t size) {
  Batch* batch = current_.get();
  if (batch->cells.size() < kBatchCells && batch->textCapacity - batch->textSize >= size) return *batch;
  if (!batch->cells.empty()) handOver();
  batch = current_.get();
  if (batch->textCapacity < size || batch->textCapacity < kBatchTextBytes) {
    batch->textCapacity = std::max(size, kBatchTextBytes);
    batch->text = std::make_unique_for_overwrite<char[]>(batch->textCapacity);
  }
  if (batch->cells.capacity() < kBatchCells) batch->cells.reserve(kBatchCells);
  return *batch;
}

void PipelinedCellSink::handOver() {
  std::unique_ptr<Batch> batch = std::move(current_);
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return batchesOut_ < kBatchesInFlight || failure_; });
    if (failure_) {
      current_ = std::move(batch);  // the sink stays usable for its destructor
      std::rethrow_exception(failure_);
    }
    queue_.push_back(std::move(batch));
    ++batchesOut_;
    for (auto& b : done_) spare_.push_back(std::move(b));
    done_.clear();
  }
  changed_.notify_all();
  if (!spare_.empty()) {
    current_ = std::move(spare_.back());
    spare_.pop_back();
    current_->cells.clear();
    current_->textSize = 0;
  } else {
    current_ = std::make_unique<Batch>();
  }
}

void PipelinedCellSink::rethrowFailure() {
  std::lock_guard lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
}

void PipelinedCellSink::finish() {
  if (!current_->cells.empty()) handOver();
  {
    std::unique_lock lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  rethrowFailure();
}

void PipelinedCellSink::work() {
  for (;;) {
    std::unique_ptr<Batch> batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !queue_.empty() || ending_; });
      if (stopping_ || (queue_.empty() && ending_)) return;
      batch = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      target_.onCells(batch->cells.data(), batch->cells.size());
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      queue_.clear();
      batchesOut_ = 0;
      changed_.notify_all();
      return;
    }
    {
      std::lock_guard lock(mutex_);
      --batchesOut_;
      done_.push_back(std::move(batch));
    }
    changed_.notify_all();
  }
}

}  // namespace gm::engine
