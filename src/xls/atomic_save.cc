#include "xls/atomic_save.h"

#include <memory>

#include "platform/process.h"
#include "platform/replacement_file.h"
#include "platform/termination.h"
#include "platform/write_all.h"
#include "xls/background_writer.h"
#include "xls/byte_sink.h"
#include "xls/compound_file.h"
#include "xls/xls_writer.h"

namespace gm::xls {

namespace {

// Writes the new file: the workbook stream's chunks go on at the end of the
// file as the stream is built, patches to them land at their place in the
// file. Given a second core, a writer thread starts with the first chunk
// that goes out while the stream is still being built; from then on every
// write goes out on it, in order, while the stream's next chunk is built,
// and finish() waits for them. A stream that is built before a chunk goes
// out (one of up to two chunks) has nothing to overlap: it is written here.
class FileSink : public ByteSink, public ChunkSpill {
 public:
  FileSink(ReplacementFile& file, bool inBackground) : file_(file), inBackground_(inBackground) {}
  // The rest of the stream follows at once: no writer thread is started.
  void streamBuilt() { inBackground_ = false; }

  void write(const uint8_t* data, size_t size) override {
    if (writer_)
      writer_->append(data, size);
    else
      writeNow(kAtTheEnd, data, size);
  }
  void writeAt(uint64_t offset, const uint8_t* data, size_t size) {
    if (writer_)
      writer_->writeAt(offset, data, size);
    else
      writeNow(static_cast<int64_t>(offset), data, size);
  }
  // Chunks come in order, right after what was written; the writer thread
  // takes a whole chunk's memory rather than a copy of it.
  void spill(size_t, const uint8_t* data, size_t n) override { write(data, n); }
  ChunkMemory spillChunk(size_t, ChunkMemory data, size_t n) override {
    if (!writer_ && inBackground_) {
      writer_ = std::make_unique<BackgroundWriter>(
          [this](int64_t offset, const uint8_t* data, size_t size) { writeNow(offset, data, size); });
    }
    if (!writer_) {
      writeNow(kAtTheEnd, data.get(), n);
      return data;
    }
    return writer_->appendChunk(std::move(data), n);
  }
  // Patches to written bytes come in runs (a sheet's INDEX entries, 4
  // bytes each, one after the other): a run goes out in one call.
  void patchSpilled(size_t pos, const uint8_t* data, size_t n) override {
    uint64_t offset = kCompoundHeaderBytes + pos;
    if (offset != patchOffset_ + patch_.size()) {
      flushPatches();
      patchOffset_ = offset;
    }
    patch_.append(reinterpret_cast<const char*>(data), n);
  }
  void flushPatches() {
    if (!patch_.empty()) writeAt(patchOffset_, reinterpret_cast<const uint8_t*>(patch_.data()), patch_.size());
    patch_.clear();
  }
  // Everything given is in the file (or the failure is thrown).
  void finish() {
    flushPatches();
    if (writer_) writer_->drain();
  }

 private:
  // The disk starts on each chunk's worth written at the end while the
  // next ones are built. A smaller file is left to the final flush: each
  // start is a system call, and the pieces after the stream are a few
  // hundred bytes.
  void writeNow(int64_t offset, const uint8_t* data, size_t size) {
    TerminationWatch::stopIfRequested();
    writeAll(file_.file(), data, size, offset);
    if (offset != kAtTheEnd) return;
    appended_ += size;
    if (appended_ - writebackStarted_ < kChunkMemoryBytes) return;
    file_.file().startWriteback(writebackStarted_, appended_ - writebackStarted_);
    writebackStarted_ = appended_;
  }

  ReplacementFile& file_;
  bool inBackground_;
  uint64_t appended_ = 0;                     // bytes written at the end so far
  uint64_t writebackStarted_ = 0;             // the disk has been asked for bytes [0, writebackStarted_)
  uint64_t patchOffset_ = 0;                  // of patch_[0] in the file
  std::string patch_;                         // a run of patched bytes not yet written
  std::unique_ptr<BackgroundWriter> writer_;  // last: its thread uses the rest
};

}  // namespace

void saveWorkbookAtomically(const model::Workbook& workbook, const std::string& path, FileSystem& fs,
                            FileAccess access) {
  // What the model can break is refused here, before any file exists; only
  // a workbook that reaches 2 GB is found out while it is written.
  SstPlan sst;
  validateWorkbook(workbook, &sst);

  ReplacementFile file(fs, path, access);
  {
    // The file is written front to back, the stream as it is built (it is
    // as large as the file: holding it all would double the memory a save
    // needs and make the kernel clear that much fresh memory), then the
    // header, known once the stream's size is, over the place kept for it.
    FileSink sink(file, moreThanOneCore());
    static const uint8_t kHeaderPlace[kCompoundHeaderBytes] = {};
    sink.write(kHeaderPlace, kCompoundHeaderBytes);
    ByteBuffer stream;
    stream.spillTo(sink);
    writeWorkbookStream(workbook, stream, sst.inModelOrder ? &sst : nullptr);
    sink.streamBuilt();
    stream.spillAll();
    sink.flushPatches();
    const CompoundLayout layout = compoundLayout(stream.size());
    writeCompoundTrailer(layout, stream.size(), sink);
    uint8_t header[kCompoundHeaderBytes];
    compoundHeader(layout, header);
    sink.writeAt(0, header, kCompoundHeaderBytes);
    sink.finish();
  }
  file.commitUnlessStopped();
}

}  // namespace gm::xls
