#include "xls/atomic_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <memory>

#include "common/error.h"
#include "common/path_parts.h"
#include "common/platform.h"
#include "xls/background_writer.h"
#include "xls/byte_sink.h"
#include "xls/compound_file.h"
#include "xls/xls_writer.h"

namespace gm::xls {

namespace {

// Writes to a file descriptor through FileOps, retrying short writes; the
// workbook stream's chunks go on at the end of the file as the stream is
// built, patches to them land at their place in the file. With a writer
// thread, every write goes out on it, in order, while the stream's next
// chunk is built; finish() waits for them.
class FdSink : public ByteSink, public ChunkSpill {
 public:
  FdSink(FileOps& ops, int fd, const std::string& path, bool inBackground) : ops_(ops), fd_(fd), path_(path) {
    if (inBackground) {
      writer_ = std::make_unique<BackgroundWriter>(
          [this](int64_t offset, const uint8_t* data, size_t size) { writeNow(offset, data, size); });
    }
  }

  void write(const uint8_t* data, size_t size) override {
    if (writer_) writer_->append(data, size);
    else writeNow(kAtTheEnd, data, size);
  }
  void writeAt(uint64_t offset, const uint8_t* data, size_t size) {
    if (writer_) writer_->writeAt(offset, data, size);
    else writeNow(static_cast<int64_t>(offset), data, size);
  }
  // Chunks come in order, right after what was written.
  void spill(size_t, const uint8_t* data, size_t n) override { write(data, n); }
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
  static constexpr int64_t kAtTheEnd = -1;

  // Writes at `offset`, or at the end of what was written (kAtTheEnd); the
  // disk starts on each piece written at the end while the next ones are
  // built.
  void writeNow(int64_t offset, const uint8_t* data, size_t size) {
    const bool atTheEnd = offset == kAtTheEnd;
    const uint64_t start = atTheEnd ? appended_ : static_cast<uint64_t>(offset);
    for (size_t done = 0; done < size;) {
      ssize_t n = atTheEnd ? ops_.write(fd_, data + done, size - done)
                           : ops_.pwrite(fd_, data + done, size - done, static_cast<off_t>(start + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        throw fileError(errno, path_);
      }
      if (n == 0) throw fileError(ENOSPC, path_);  // a zero-byte write means no room
      done += static_cast<size_t>(n);
    }
    if (!atTheEnd) return;
    appended_ += size;
    ops_.startWriteback(fd_, static_cast<off_t>(start), static_cast<off_t>(size));
  }

  FileOps& ops_;
  int fd_;
  const std::string& path_;
  uint64_t appended_ = 0;     // bytes written at the end so far
  uint64_t patchOffset_ = 0;  // of patch_[0] in the file
  std::string patch_;         // a run of patched bytes not yet written
  std::unique_ptr<BackgroundWriter> writer_;  // last: its thread uses the rest
};

// A hidden name next to the target, unique within this process and (with
// the pid) among processes; O_EXCL settles any remaining collision.
std::string temporaryName(const std::string& path, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  std::string folder = folderOf(path);
  std::string name = "." + fileNameOf(path) + "." + std::to_string(::getpid()) + "." +
                     std::to_string(counter.fetch_add(1)) + "." + std::to_string(attempt) + ".tmp";
  return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

void saveWorkbookAtomically(const Workbook& workbook, const std::string& path, FileOps& ops, FileAccess access) {
  // What the model can break is refused here, before any file exists; only
  // a workbook that reaches 2 GB is found out while it is written.
  validateWorkbook(workbook);

  std::string temporary;
  int fd = -1;
  for (unsigned attempt = 0; fd < 0; ++attempt) {
    temporary = temporaryName(path, attempt);
    // The file has its permissions (less the umask) from its creation on,
    // and the rename keeps them: 0666 those any new file gets, 0600 the
    // owner's alone.
    const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0666;
    fd = ops.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && (errno != EEXIST || attempt >= 16)) throw fileError(errno, path);
  }

  try {
    // The file is written front to back, the stream as it is built (it is
    // as large as the file: holding it all would double the memory a save
    // needs and make the kernel clear that much fresh memory), then the
    // header, known once the stream's size is, over the place kept for it.
    FdSink sink(ops, fd, path, moreThanOneCore());
    static const uint8_t kHeaderPlace[kCompoundHeaderBytes] = {};
    sink.write(kHeaderPlace, kCompoundHeaderBytes);
    ByteBuffer stream;
    stream.spillTo(sink);
    writeWorkbookStream(workbook, stream);
    stream.spillAll();
    sink.flushPatches();
    const CompoundLayout layout = compoundLayout(stream.size());
    writeCompoundTrailer(layout, stream.size(), sink);
    uint8_t header[kCompoundHeaderBytes];
    compoundHeader(layout, header);
    sink.writeAt(0, header, kCompoundHeaderBytes);
    sink.finish();
    if (ops.fsync(fd) != 0) throw fileError(errno, path);
    int closed = ops.close(fd);
    fd = -1;
    if (closed != 0) throw fileError(errno, path);  // NFS reports a full disk here
    if (ops.rename(temporary.c_str(), path.c_str()) != 0) throw fileError(errno, path);
  } catch (...) {
    // The error to report is already in the exception; clean up quietly.
    if (fd >= 0) ops.close(fd);
    ops.unlink(temporary.c_str());
    throw;
  }

  // Make the rename itself durable. The file is already in place, so a
  // failure here is not reported: the save has happened.
  int dir = ops.open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir >= 0) {
    ops.fsync(dir);
    ops.close(dir);
  }
}

}  // namespace gm::xls
