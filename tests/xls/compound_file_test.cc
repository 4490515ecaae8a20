// The compound file: sizing of FAT and DIFAT, and files read back by a strict
// reader, the DIFAT path included.
#include <gtest/gtest.h>

#include "cfb_reader.h"
#include "xls/compound_file.h"
#include "xls/records.h"
#include "xls_test_util.h"

namespace gm::xls {
namespace {

TEST(CompoundFile, LayoutSizes) {
  struct Case {
    uint64_t stream;
    uint32_t sectors, fat, difat;
  } cases[] = {
      {0, 8, 1, 0},  // padded to the 4096-byte cutoff
      {4097, 9, 1, 0},
      {126 * 512, 126, 1, 0},        // 126 + dir + FAT = 128 entries: one FAT sector
      {127 * 512, 127, 2, 0},        // one more sector needs a second FAT sector
      {13842 * 512, 13842, 109, 0},  // the last size the header's 109 entries cover
      {13843 * 512, 13843, 110, 1},  // the first that needs a DIFAT sector
      {100ull << 20, 204800, 1613, 12},
  };
  for (const Case& c : cases) {
    CompoundLayout l = compoundLayout(c.stream);
    EXPECT_EQ(l.streamSectors, c.sectors) << c.stream;
    EXPECT_EQ(l.fatSectors, c.fat) << c.stream;
    EXPECT_EQ(l.difatSectors, c.difat) << c.stream;
    uint64_t all = uint64_t{l.streamSectors} + 1 + l.fatSectors + l.difatSectors;
    EXPECT_GE(uint64_t{l.fatSectors} * 128, all) << c.stream;
    EXPECT_LT(uint64_t{l.fatSectors - 1} * 128, all - 1) << c.stream << ": FAT not minimal";
  }
}

TEST(CompoundFile, StreamsReadBackExactly) {
  for (size_t size : {size_t{10}, size_t{4096}, size_t{70000}, size_t{8u << 20} /* DIFAT */}) {
    ByteBuffer stream;
    for (size_t i = 0; i < size; ++i) putU8(stream, static_cast<uint8_t>(i * 7 + i / 251));
    StringSink sink;
    writeCompoundFile(stream, sink);
    EXPECT_EQ(sink.bytes.size(), compoundLayout(size).fileSize()) << size;
    test::CompoundFile cf = test::readCompoundFile(sink.bytes);
    ASSERT_EQ(cf.error, "") << size;
    EXPECT_EQ(cf.streamNames, (std::vector<std::string>{"Root Entry", "Workbook"}));
    std::string expected = stream.toString();
    expected.resize(std::max<size_t>(size, 4096), '\0');
    EXPECT_TRUE(cf.workbook == expected) << size;
    EXPECT_EQ(cf.difatSectors > 0, size > 7u << 20) << size;
  }
}

}  // namespace
}  // namespace gm::xls
