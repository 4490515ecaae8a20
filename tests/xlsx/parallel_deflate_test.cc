// The blocks, deflated apart and put one after the other, are one deflate
// stream of the bytes given, with their CRC-32, whatever the number of
// workers; and a failure on the way comes out of the call that meets it.
#include "xlsx/parallel_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace gm::xlsx {
namespace {

std::string inflated(const std::string& packed, size_t size) {
  std::string out(size + 1, '\0');  // a byte more: a stream that goes on is caught
  z_stream z{};
  inflateInit2(&z, -MAX_WBITS);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  if (rc != Z_STREAM_END || z.avail_in != 0) return "(not one whole stream)";
  out.resize(z.total_out);
  return out;
}

// Blocks of several kinds: repetitive text (matches reach back into the
// block before), random bytes (stored blocks), an empty block, tiny ones,
// and full ones.
std::vector<std::string> sampleBlocks(size_t capacity) {
  std::mt19937 random(7);
  std::vector<std::string> blocks;
  std::string xml;
  for (int i = 0; xml.size() < capacity; ++i) xml += "<c r=\"A" + std::to_string(i) + "\" s=\"1\"><t>値</t></c>";
  blocks.push_back(xml.substr(0, capacity));
  blocks.push_back(xml.substr(0, capacity / 3));
  blocks.push_back("");
  std::string noise(capacity, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  blocks.push_back(noise);
  blocks.push_back("x");
  blocks.push_back(xml.substr(100, 40000));
  return blocks;
}

struct Deflated {
  std::string packed;
  ParallelDeflate::Totals totals;
};

Deflated deflateAll(const std::vector<std::string>& blocks, unsigned workers, DeflateEffort effort, size_t capacity) {
  Deflated d;
  ParallelDeflate deflate(effort, workers, capacity, [&](const char* data, size_t n) { d.packed.append(data, n); });
  for (size_t i = 0; i + 1 < blocks.size(); ++i) {
    std::memcpy(deflate.blockData(), blocks[i].data(), blocks[i].size());
    deflate.submit(blocks[i].size());
  }
  std::memcpy(deflate.blockData(), blocks.back().data(), blocks.back().size());
  d.totals = deflate.finish(blocks.back().size());
  return d;
}

TEST(ParallelDeflate, TheBlocksMakeOneStreamOfTheBytesTheSameForAnyNumberOfWorkers) {
  constexpr size_t kCapacity = 100000;
  const std::vector<std::string> blocks = sampleBlocks(kCapacity);
  std::string whole;
  for (const std::string& b : blocks) whole += b;
  const auto crc =
      static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(whole.data()), static_cast<uInt>(whole.size())));

  for (DeflateEffort effort : {DeflateEffort{1}, DeflateEffort{1, 4, 16, 64, 8}, DeflateEffort{6}}) {
    const Deflated alone = deflateAll(blocks, 0, effort, kCapacity);
    EXPECT_EQ(inflated(alone.packed, whole.size()), whole) << "level " << effort.level;
    EXPECT_EQ(alone.totals.inBytes, whole.size());
    EXPECT_EQ(alone.totals.outBytes, alone.packed.size());
    EXPECT_EQ(alone.totals.crc, crc);
    for (unsigned workers : {1u, 3u}) {
      const Deflated shared = deflateAll(blocks, workers, effort, kCapacity);
      EXPECT_TRUE(shared.packed == alone.packed) << workers << " workers, level " << effort.level;
      EXPECT_EQ(shared.totals.crc, crc);
    }
  }
  // A stream of one block, and of one empty block.
  for (const std::string& only : {blocks[0], std::string()}) {
    const Deflated one = deflateAll({only}, 2, DeflateEffort{3}, kCapacity);
    EXPECT_EQ(inflated(one.packed, only.size()), only);
  }
  // The tuned search really is another than the level's own.
  EXPECT_NE(deflateAll(blocks, 0, DeflateEffort{1}, kCapacity).packed,
            deflateAll(blocks, 0, DeflateEffort{1, 4, 16, 64, 8}, kCapacity).packed);
}

// Many more blocks than buffers, on workers: the writer's failure at the
// tenth piece comes out of the call that writes it, and nothing hangs.
TEST(ParallelDeflate, AFailureOfTheOutputComesOutOfTheCallThatMeetsIt) {
  for (unsigned workers : {0u, 2u}) {
    int pieces = 0;
    ParallelDeflate deflate(DeflateEffort{1}, workers, 4096, [&](const char*, size_t) {
      if (++pieces == 10) throw std::runtime_error("disk full");
    });
    auto fill = [&] {
      for (int i = 0; i < 1000; ++i) {
        std::memset(deflate.blockData(), 'a' + i % 26, 4096);
        deflate.submit(4096);
      }
      deflate.finish(0);
    };
    EXPECT_THROW(fill(), std::runtime_error) << workers << " workers";
    EXPECT_EQ(pieces, 10);
  }
}

}  // namespace
}  // namespace gm::xlsx
