// The little-endian toolbox to the byte: each integer appended, stored at a
// place and patched over earlier bytes, and read back by the tests' reader.
#include <gtest/gtest.h>

#include "support/little_endian_read.h"
#include "xls/little_endian.h"
#include "xls_test_util.h"

namespace gm::xls {
namespace {

using test::bytes;
using test::readU16;
using test::readU32;
using test::readU64;

TEST(LittleEndian, EachFormWritesAndReadsTheSameBytes) {
  struct Case {
    uint64_t value;
    std::string bytes;  // its width is the integer's
  } cases[] = {
      {0x1234, bytes({0x34, 0x12})},
      {0xFFFE, bytes({0xFE, 0xFF})},  // bytes with the top bit set read back unsigned
      {0xDEADBEEF, bytes({0xEF, 0xBE, 0xAD, 0xDE})},
      {0x00000001, bytes({0x01, 0, 0, 0})},
      {0x0123456789ABCDEF, bytes({0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01})},
      {0x8000000000000080, bytes({0x80, 0, 0, 0, 0, 0, 0, 0x80})},
  };
  for (const Case& c : cases) {
    const size_t n = c.bytes.size();
    uint8_t stored[8] = {};
    ByteBuffer appended, patched;
    patched.appendZeros(n + 2);  // patched at 1: one byte on either side must stay 0
    uint64_t read = 0;
    const std::string around = '\0' + c.bytes + '\0';
    if (n == 2) {
      storeU16(stored, static_cast<uint16_t>(c.value));
      putU16(appended, static_cast<uint16_t>(c.value));
      patchU16(patched, 1, static_cast<uint16_t>(c.value));
      read = readU16(around, 1);
    } else if (n == 4) {
      storeU32(stored, static_cast<uint32_t>(c.value));
      putU32(appended, static_cast<uint32_t>(c.value));
      patchU32(patched, 1, static_cast<uint32_t>(c.value));
      read = readU32(around, 1);
    } else {
      storeU64(stored, c.value);
      read = readU64(around, 1);
    }
    EXPECT_EQ(std::string(stored, stored + n), c.bytes) << std::hex << c.value;
    EXPECT_EQ(read, c.value) << std::hex << c.value;
    if (n <= 4) {
      EXPECT_EQ(appended.toString(), c.bytes) << std::hex << c.value;
      EXPECT_EQ(patched.toString(), around) << std::hex << c.value;
    }
  }
}

TEST(LittleEndian, BytesAndDoubles) {
  ByteBuffer b;
  putU8(b, 0xAB);
  putDouble(b, 1.0);
  putDouble(b, 0.001);  // DELTA's value
  putDouble(b, -2.5);
  EXPECT_EQ(b.toString(), bytes({0xAB, 0,    0,    0,    0, 0, 0, 0xF0, 0x3F, 0xFC, 0xA9, 0xF1, 0xD2,
                                 0x4D, 0x62, 0x50, 0x3F, 0, 0, 0, 0,    0,    0,    0x04, 0xC0}));
}

}  // namespace
}  // namespace gm::xls
