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
    if (!job->bytes) job->bytes = std::make_unique_for_overwrite<uint8_t[]>(kBufferBytes);
    std::memcpy(job->bytes.get(), data, part);
    job->offset = offset;
    job->size = part;
    jobs_.submit(std::move(job));
    data += part;
    size -= part;
    if (offset >= 0) offset += static_cast<int64_t>(part);
  }
}

void BackgroundWriter::drain() { jobs_.drain(); }

}  // namespace gm::xls
