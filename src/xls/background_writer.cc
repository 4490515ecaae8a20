/*
 * Passes bytes to the write callback through pooled jobs: queue() copies them in, appendChunk()
 * swaps whole chunks.
 */
#include "xls/background_writer.h"

#include <algorithm>
#include <cstring>

namespace gm::xls {

BackgroundWriter::BackgroundWriter(Write write)
    : jobs_(kBuffers, [write = std::move(write)](Job& job) { write(job.offset, job.bytes.get(), job.size); }) {}

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::queue(int64_t offset, const uint8_t* data, size_t size) {
  while (size > 0) {
    size_t part = std::min(size, kBufferBytes);
    std::unique_ptr<Job> job = jobs_.acquire();
    if (!job->bytes) job->bytes = allocateChunkMemory();
    std::memcpy(job->bytes.get(), data, part);
    job->offset = offset;
    job->size = part;
    jobs_.submit(std::move(job));
    data += part;
    size -= part;
    // An append keeps -1 for every part, while a real offset moves on: 5 MiB at 100 goes out at
    // 100, 2097252 and 4194404.
    if (offset >= 0) offset += static_cast<int64_t>(part);
  }
}

ChunkMemory BackgroundWriter::appendChunk(ChunkMemory chunk, size_t size) {
  std::unique_ptr<Job> job = jobs_.acquire();
  // Taken out before the new chunk replaces it; null if this job has held no memory yet.
  ChunkMemory written = std::move(job->bytes);
  job->bytes = std::move(chunk);
  job->offset = -1;
  job->size = size;
  jobs_.submit(std::move(job));
  return written;
}

void BackgroundWriter::drain() { jobs_.drain(); }

}  // namespace gm::xls
