// A CellSink that hands the cells to another sink on a thread of its own,
// so that reading and decoding the input (here) and storing the cells
// (there) run at the same time on two cores. Storing is the larger part:
// the texts' hashes, which the target's string table needs, are worked out
// here, as each text is copied, and reach it through onHashedCells.
//
// The cells are copied, texts included, into batches, which a HandOff
// (concurrency/hand_off.h) takes to the other thread; a bounded number of
// batches is in flight, so memory stays bounded whatever the input. The
// target sees exactly the calls it would have seen directly, in the same
// order, all from one thread: the worker, which starts when the first batch
// is full, or, for an input whose cells fit in one batch, the caller's in
// finish() (a thread would cost more than it saves there). onInputSize goes
// to the target at once, before any cell.
//
// finish() hands over the last batch, waits until the target has taken
// everything, and rethrows what the target threw. When the target throws,
// the next call here rethrows it too, so the import stops early. A sink
// destroyed without finish() (the import failed) stops the worker without
// handing over the rest.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "concurrency/hand_off.h"
#include "engine/import/text_import.h"

namespace gm::engine {

class PipelinedCellSink : public CellSink {
 public:
  // `whileWaiting`, when given, is called instead of waiting whenever every
  // batch is in use, until it returns false: work the target can have done
  // ahead on this thread while its own thread is busy (preparing memory it
  // is about to write). It runs while the target stores cells elsewhere.
  explicit PipelinedCellSink(CellSink& target, std::function<bool()> whileWaiting = {});
  PipelinedCellSink(const PipelinedCellSink&) = delete;
  PipelinedCellSink& operator=(const PipelinedCellSink&) = delete;

  void onInputSize(uint64_t bytes) override;
  void onCell(int32_t row, int32_t col, std::string_view utf8) override;
  void onCells(const Cell* cells, size_t count) override;
  void finish();

 private:
  // Cells are handed over in batches of about this many cells or bytes of
  // text, so that the hand-over costs little per cell.
  static constexpr size_t kBatchCells = 4096;
  static constexpr size_t kBatchTextBytes = 256 * 1024;
  static constexpr size_t kBatchesInFlight = 4;

  // The cells' texts lie in `text`, which never moves while they point
  // into it; a text longer than a batch's room comes alone in a batch made
  // large enough.
  struct Batch {
    // Room for kBatchCells cells and their hashes (of their texts, which
    // the target gets with them); the first `count` are in use.
    std::unique_ptr<Cell[]> cells = std::make_unique_for_overwrite<Cell[]>(kBatchCells);
    std::unique_ptr<uint32_t[]> hashes = std::make_unique_for_overwrite<uint32_t[]>(kBatchCells);
    size_t count = 0;
    std::unique_ptr<char[]> text;
    size_t textSize = 0, textCapacity = 0;
  };
  // The batch to add a text of `size` bytes to.
  Batch& batchFor(size_t size);
  // Copies cells[0..n) into the current batch, which has room for them.
  void add(const Cell* cells, size_t n);
  void handOver();  // the current batch to the worker

  CellSink& target_;
  std::function<bool()> whileWaiting_;
  std::unique_ptr<Batch> current_;
  std::optional<HandOff<Batch>> handOff_;  // the batches in flight, from the first full batch on
};

}  // namespace gm::engine
