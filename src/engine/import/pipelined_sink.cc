#include "engine/import/pipelined_sink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "model/text_hash.h"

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
  // Runs of cells that fit the current batch go in at once: the checks are
  // made once a run, not once a cell (this runs once per cell of the input).
  for (size_t i = 0; i < count;) {
    Batch* batch = current_.get();
    const size_t room = std::min(kBatchCells - batch->count, count - i);
    size_t textRoom = batch->textCapacity - batch->textSize;
    size_t n = 0;
    for (; n < room && cells[i + n].utf8.size() <= textRoom; ++n) textRoom -= cells[i + n].utf8.size();
    if (n == 0) {
      batchFor(cells[i].utf8.size());  // hands the batch over, or makes room for a long text
      n = 1;
    }
    add(cells + i, n);
    i += n;
  }
}

void PipelinedCellSink::add(const Cell* cells, size_t n) {
  Batch& batch = *current_;
  char* text = batch.text.get() + batch.textSize;
  Cell* out = batch.cells.get() + batch.count;
  uint32_t* hash = batch.hashes.get() + batch.count;
  for (size_t k = 0; k < n; ++k) {
    const Cell& c = cells[k];
    const size_t size = c.utf8.size();
    copyText(text, c.utf8.data(), size);
    out[k] = Cell{c.row, c.col, std::string_view(text, size)};
    // Hashed from where the text came from: reading the copy just stored
    // would wait for the stores to land (their widths and the hash's loads
    // differ).
    hash[k] = model::hashText(c.utf8);
    text += size;
  }
  batch.count += n;
  batch.textSize = static_cast<size_t>(text - batch.text.get());
}

PipelinedCellSink::Batch& PipelinedCellSink::batchFor(size_t size) {
  Batch* batch = current_.get();
  if (batch->count < kBatchCells && batch->textCapacity - batch->textSize >= size) return *batch;
  if (batch->count > 0) handOver();
  batch = current_.get();
  if (batch->textCapacity < size || batch->textCapacity < kBatchTextBytes) {
    batch->textCapacity = std::max(size, kBatchTextBytes);
    batch->text = std::make_unique_for_overwrite<char[]>(batch->textCapacity);
  }
  return *batch;
}

void PipelinedCellSink::handOver() {
  // Waits for a free batch before handing this one over: at most
  // kBatchesInFlight are queued or being stored. Should the target have
  // failed, this one stays, and the sink with it, until its destructor.
  if (!handOff_) {
    handOff_.emplace(kBatchesInFlight, [&target = target_](Batch& batch) {
      target.onHashedCells(batch.cells.get(), batch.hashes.get(), batch.count);
    });
  }
  std::unique_ptr<Batch> next = handOff_->tryAcquire();
  while (!next && whileWaiting_ && whileWaiting_()) next = handOff_->tryAcquire();
  if (!next) next = handOff_->acquire();
  handOff_->submit(std::move(current_));
  current_ = std::move(next);
  current_->count = 0;
  current_->textSize = 0;
}

void PipelinedCellSink::finish() {
  if (!handOff_) {
    if (current_->count > 0) target_.onHashedCells(current_->cells.get(), current_->hashes.get(), current_->count);
    current_->count = 0;
    return;
  }
  if (current_->count > 0) handOver();
  handOff_->drain();
}

}  // namespace gm::engine
