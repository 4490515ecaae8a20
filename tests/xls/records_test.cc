// The string forms and records, to the byte, and the generic CONTINUE splitter.
#include <gtest/gtest.h>

#include "support/record_dump.h"
#include "xls/byte_buffer.h"
#include "xls/little_endian.h"
#include "xls/records.h"
#include "xls_test_util.h"

namespace gm::xls {
namespace {

using test::bytes;
using test::dumpRecords;

TEST(Toolbox, StringsAreCompressedOnlyWhenEveryCharacterFitsInOneByte) {
  struct Case {
    const char* label;
    void (*put)(ByteBuffer&, std::string_view);
    std::string text;
    std::string expected;
  } cases[] = {
      {"XL ascii", putXLUnicodeString, "ab", bytes({2, 0, 0, 'a', 'b'})},
      {"XL latin-1 é", putXLUnicodeString, "\xC3\xA9", bytes({1, 0, 0, 0xE9})},
      {"XL euro needs 16 bits", putXLUnicodeString, "\xE2\x82\xAC", bytes({1, 0, 1, 0xAC, 0x20})},
      {"XL empty", putXLUnicodeString, "", bytes({0, 0, 0})},
      {"short japanese", putShortXLUnicodeString, "表", bytes({1, 1, 0x68, 0x88})},
      {"short surrogate pair counts 2", putShortXLUnicodeString, "\xF0\x9F\x98\x80",
       bytes({2, 1, 0x3D, 0xD8, 0x00, 0xDE})},
      {"no cch", putXLUnicodeStringNoCch, "\r", bytes({0, 0x0D})},
  };
  for (const Case& c : cases) {
    ByteBuffer b;
    c.put(b, c.text);
    EXPECT_EQ(b.toString(), c.expected) << c.label;
  }
}

TEST(Toolbox, BeginEndRecordPatchesTheLength) {
  ByteBuffer b;
  size_t r = beginRecord(b, 0x0042);
  putU16(b, 1200);
  endRecord(b, r);
  EXPECT_EQ(b.toString(), bytes({0x42, 0, 2, 0, 0xB0, 0x04}));
}

// Sizes around the limit: every piece at most 8224 bytes, CONTINUE after the first.
TEST(Toolbox, PutRecordCutsBodiesIntoContinueRecords) {
  struct Case {
    size_t size;
    std::string dump;
  } cases[] = {
      {0, "EOF"},
      {1, "MSODRAWINGGROUP[1]"},
      {8224, "MSODRAWINGGROUP[8224]"},
      {8225, "MSODRAWINGGROUP[8224] CONTINUE[1]"},
      {3 * 8224 + 5, "MSODRAWINGGROUP[8224] CONTINUE[8224] CONTINUE[8224] CONTINUE[5]"},
  };
  for (const Case& c : cases) {
    std::string body(c.size, '\x5A');
    ByteBuffer b;
    putRecord(b, c.size == 0 ? 0x000A : 0x00EB, reinterpret_cast<const uint8_t*>(body.data()), body.size());
    std::string out = b.toString();
    EXPECT_EQ(dumpRecords(out), c.dump) << c.size;
    EXPECT_EQ(out.size(), c.size + 4 * (c.size == 0 ? 1 : (c.size + 8223) / 8224)) << c.size;
  }
}

TEST(ByteBuffer, RecordsStraddleChunksAndPatchesReachAcrossThem) {
  ByteBuffer b;
  b.appendZeros(ByteBuffer::kChunkSize - 3);
  size_t pos = b.size();
  putU32(b, 0);  // does not fit in the first chunk's last 3 bytes: starts the second
  std::string big(ByteBuffer::kChunkSize + 10, 'x');
  b.append(big.data(), big.size());  // fills a chunk exactly and spills over
  patchU32(b, pos, 0x04030201);
  std::string s = b.toString();
  ASSERT_EQ(s.size(), b.size());
  EXPECT_EQ(s.substr(pos, 4), bytes({1, 2, 3, 4}));
  // A patch across the boundary between two chunks.
  size_t across = pos + 4 + ByteBuffer::kChunkSize - 4 - 2;
  patchU32(b, across, 0x0A0B0C0D);
  EXPECT_EQ(b.toString().substr(across, 4), bytes({0x0D, 0x0C, 0x0B, 0x0A}));
}

}  // namespace
}  // namespace gm::xls
