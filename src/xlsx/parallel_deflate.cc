#include "xlsx/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

namespace gm::xlsx {
namespace {

// What deflate can refer back to: its window.
constexpr size_t kDictionaryBytes = size_t{1} << 15;

}  // namespace

struct ParallelDeflate::Job {
  // kDictionaryBytes of room for the dictionary, then the block's bytes.
  std::unique_ptr<char[]> buffer;
  size_t dictionary = 0;  // bytes of it, just in front of the block's
  size_t size = 0;
  bool last = false;
  std::unique_ptr<unsigned char[]> out;
  size_t outCapacity = 0, outSize = 0;
  uint32_t crc = 0;
  bool done = false;  // under mutex_ once submitted to the workers
  std::exception_ptr failure;

  char* data() { return buffer.get() + kDictionaryBytes; }
};

// One zlib stream, set up once and reset for each block.
struct ParallelDeflate::Compressor {
  z_stream z{};

  const DeflateEffort effort;

  explicit Compressor(const DeflateEffort& e) : effort(e) {
    if (deflateInit2(&z, effort.level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  }
  ~Compressor() { deflateEnd(&z); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  void compress(Job& job) {
    const auto* in = reinterpret_cast<const Bytef*>(job.data());
    job.crc = static_cast<uint32_t>(crc32(0, in, static_cast<uInt>(job.size)));
    // A reset brings back the level's own search limits.
    if (deflateReset(&z) != Z_OK) throw std::logic_error("deflateReset");
    if (effort.maxChain &&
        deflateTune(&z, effort.goodLength, effort.maxLazy, effort.niceLength, effort.maxChain) != Z_OK)
      throw std::logic_error("deflateTune");
    if (job.dictionary && deflateSetDictionary(&z, in - job.dictionary, static_cast<uInt>(job.dictionary)) != Z_OK)
      throw std::logic_error("deflateSetDictionary");
    // A sync flush adds a few bytes to the bound of a finished stream.
    const size_t bound = deflateBound(&z, static_cast<uLong>(job.size)) + 16;
    if (job.outCapacity < bound) {
      job.out.reset(new unsigned char[bound]);
      job.outCapacity = bound;
    }
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(job.size);
    z.next_out = job.out.get();
    z.avail_out = static_cast<uInt>(job.outCapacity);
    const int flush = job.last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
      const int rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) throw std::logic_error("deflate refused its stream");
      if (job.last ? rc == Z_STREAM_END : z.avail_in == 0 && z.avail_out != 0) break;
      // Past the bound after all: more room, and on.
      const size_t used = job.outCapacity - z.avail_out;
      std::unique_ptr<unsigned char[]> larger(new unsigned char[2 * job.outCapacity]);
      std::memcpy(larger.get(), job.out.get(), used);
      job.out = std::move(larger);
      job.outCapacity *= 2;
      z.next_out = job.out.get() + used;
      z.avail_out = static_cast<uInt>(job.outCapacity - used);
    }
    job.outSize = job.outCapacity - z.avail_out;
  }
};

ParallelDeflate::ParallelDeflate(DeflateEffort effort, unsigned workers, size_t blockCapacity, Output output)
    : effort_(effort),
      workers_(workers),
      capacity_(blockCapacity),
      maxJobs_(size_t{workers} + 2),
      output_(std::move(output)) {
  current_ = acquire();
}

ParallelDeflate::~ParallelDeflate() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

char* ParallelDeflate::blockData() { return current_->data(); }

std::unique_ptr<ParallelDeflate::Job> ParallelDeflate::acquire() {
  if (free_.empty() && jobsMade_ >= maxJobs_) writeOldest(true);
  if (!free_.empty()) {
    std::unique_ptr<Job> job = std::move(free_.back());
    free_.pop_back();
    return job;
  }
  auto job = std::make_unique<Job>();
  // Not value-initialized: pages a block never reaches are never touched.
  job->buffer.reset(new char[kDictionaryBytes + capacity_]);
  ++jobsMade_;
  return job;
}

void ParallelDeflate::submit(size_t size) {
  std::unique_ptr<Job> job = std::move(current_);
  job->size = size;
  job->last = false;
  job->failure = nullptr;
  std::unique_ptr<Job> next = acquire();
  // The next block's dictionary: the stream's last 32 KiB so far, which lie
  // together in front of the block's end (the block's own dictionary
  // included, when the block is short).
  next->dictionary = std::min(kDictionaryBytes, job->dictionary + size);
  std::memcpy(next->data() - next->dictionary, job->data() + size - next->dictionary, next->dictionary);
  current_ = std::move(next);
  submittedAny_ = true;
  dispatch(std::move(job));
}

ParallelDeflate::Totals ParallelDeflate::finish(size_t size) {
  std::unique_ptr<Job> job = std::move(current_);
  job->size = size;
  job->last = true;
  job->failure = nullptr;
  dispatch(std::move(job));
  while (writeOldest(true)) {
  }
  return totals_;
}

void ParallelDeflate::dispatch(std::unique_ptr<Job> job) {
  // Alone, or with no one to share the work with: compressed here.
  if (workers_ == 0 || (job->last && !submittedAny_ && threads_.empty())) {
    if (!ownCompressor_) ownCompressor_ = std::make_unique<Compressor>(effort_);
    ownCompressor_->compress(*job);
    job->done = true;
    inFlight_.push_back(std::move(job));
    writeOldest(false);
    return;
  }
  if (threads_.empty()) startWorkers();
  {
    std::lock_guard lock(mutex_);
    job->done = false;
    // In order first: a job the workers may take is always one that is kept.
    Job* queued = job.get();
    inFlight_.push_back(std::move(job));
    queue_.push_back(queued);
  }
  work_.notify_one();
  while (writeOldest(false)) {
  }
}

bool ParallelDeflate::writeOldest(bool wait) {
  std::unique_ptr<Job> job;
  {
    std::unique_lock lock(mutex_);
    if (inFlight_.empty()) return false;
    if (!inFlight_.front()->done) {
      if (!wait) return false;
      done_.wait(lock, [this] { return inFlight_.front()->done; });
    }
    job = std::move(inFlight_.front());
    inFlight_.pop_front();
  }
  if (job->failure) std::rethrow_exception(job->failure);
  output_(reinterpret_cast<const char*>(job->out.get()), job->outSize);
  totals_.crc = static_cast<uint32_t>(crc32_combine(totals_.crc, job->crc, static_cast<z_off_t>(job->size)));
  totals_.inBytes += job->size;
  totals_.outBytes += job->outSize;
  free_.push_back(std::move(job));
  return true;
}

void ParallelDeflate::startWorkers() {
  threads_.reserve(workers_);
  for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this] { work(); });
}

void ParallelDeflate::work() {
  std::unique_ptr<Compressor> compressor;
  for (;;) {
    Job* job;
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [this] { return !queue_.empty() || stopping_; });
      if (stopping_) return;
      job = queue_.front();
      queue_.pop_front();
    }
    try {
      if (!compressor) compressor = std::make_unique<Compressor>(effort_);
      compressor->compress(*job);
    } catch (...) {
      job->failure = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      job->done = true;
    }
    done_.notify_all();
  }
}

}  // namespace gm::xlsx
