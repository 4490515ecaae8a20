#include "engine/import/pipelined_sink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "xls/text_hash.h"

namespace gm::engine {

PipelinedCellSink::PipelinedCellSink(CellSink& target, std::function<bool()> whileWaiting)
    : target_(target), whileWaiting_(std::move(whileWaiting)), current_(std::make_unique<Batch>()) {}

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
    // Hashed from where the text came from: reading the copy just stored
    // would wait for the stores to land (their widths and the hash's loads
    // differ).
    batch.hashes.push_back(xls::hashText(c.utf8));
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
  if (batch->hashes.capacity() < kBatchCells) batch->hashes.reserve(kBatchCells);
  return *batch;
}

void PipelinedCellSink::handOver() {
  // Waits for a free batch before handing this one over: at most
  // kBatchesInFlight are queued or being stored. Should the target have
  // failed, this one stays, and the sink with it, until its destructor.
  if (!handOff_) {
    handOff_.emplace(kBatchesInFlight, [&target = target_](Batch& batch) {
      target.onHashedCells(batch.cells.data(), batch.hashes.data(), batch.cells.size());
    });
  }
  std::unique_ptr<Batch> next = handOff_->tryAcquire();
  while (!next && whileWaiting_ && whileWaiting_()) next = handOff_->tryAcquire();
  if (!next) next = handOff_->acquire();
  handOff_->submit(std::move(current_));
  current_ = std::move(next);
  current_->cells.clear();
  current_->hashes.clear();
  current_->textSize = 0;
}

void PipelinedCellSink::finish() {
  if (!handOff_) {
    if (!current_->cells.empty())
      target_.onHashedCells(current_->cells.data(), current_->hashes.data(), current_->cells.size());
    current_->cells.clear();
    current_->hashes.clear();
    return;
  }
  if (!current_->cells.empty()) handOver();
  handOff_->drain();
}

}  // namespace gm::engine
