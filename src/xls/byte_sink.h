// Where the writer puts the bytes of a file: a file on disk when saving, a
// string in memory for tests. A sink reports a failure by throwing (gm::Error
// for files); the writer never writes after a throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gm::xls {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const uint8_t* data, size_t size) = 0;
};

// Collects everything in memory.
class StringSink : public ByteSink {
 public:
  void write(const uint8_t* data, size_t size) override { bytes.append(reinterpret_cast<const char*>(data), size); }
  std::string bytes;
};

}  // namespace gm::xls
