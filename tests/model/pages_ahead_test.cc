// Setting up a table's pages from another thread must make them resident
// as far as the table is about to write, change none of their bytes, and
// stop there. Residency is read with mincore(), which only POSIX has.
#include "model/pages_ahead.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/memory.h"

namespace gm::model {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// How many of the block's first `bytes` bytes lie in resident pages, in pages.
size_t residentPages(const char* p, size_t bytes) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> flags(bytes / page);
  EXPECT_EQ(::mincore(const_cast<char*>(p), bytes, flags.data()), 0);
  size_t n = 0;
  for (unsigned char f : flags) n += f & 1;
  return n;
}

struct Mapping {
  explicit Mapping(size_t size) : bytes(size), p(static_cast<char*>(mapZeroedPages(kMiB, size))) {}
  ~Mapping() { unmapPages(p, bytes); }
  size_t bytes;
  char* p;
};

TEST(PagesAhead, SetsUpWhatIsAboutToBeWrittenAndNoMore) {
  Mapping probe(kMiB);
  if (!preparePagesForWriting(probe.p, kMiB)) GTEST_SKIP() << "the kernel cannot set up pages for writing";
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));

  Mapping texts(16 * kMiB), lookup(4 * kMiB);
  std::memcpy(texts.p, "written", 8);  // the table's first bytes
  const size_t used = kMiB;
  PagesAhead ahead;
  ahead.publish({{{lookup.p, 0, lookup.bytes, true}, {texts.p, used, texts.bytes, false}, {}}});
  int steps = 0;
  while (ahead.prepareStep() && steps < 100) ++steps;
  EXPECT_LT(steps, 100) << "it must stop";
  EXPECT_FALSE(ahead.prepareStep()) << "nothing more until the table goes on";

  EXPECT_EQ(residentPages(lookup.p, lookup.bytes), lookup.bytes / page) << "the lookup all over";
  const size_t reach = used + PagesAhead::kLead;
  EXPECT_EQ(residentPages(texts.p + kMiB, reach - kMiB), (reach - kMiB) / page) << "up to the lead";
  EXPECT_EQ(residentPages(texts.p + reach, texts.bytes - reach), 0u) << "not beyond it";
  EXPECT_STREQ(texts.p, "written");
  for (size_t i = 8; i < reach; i += page / 2) ASSERT_EQ(texts.p[i], 0) << i;

  // The table goes on: the lead moves with it. A block it moved to starts afresh.
  ahead.publish({{{lookup.p, 0, lookup.bytes, true}, {texts.p, reach, texts.bytes, false}, {}}});
  while (ahead.prepareStep() && steps < 200) ++steps;
  EXPECT_EQ(residentPages(texts.p + reach, PagesAhead::kLead), PagesAhead::kLead / page);
  Mapping moved(8 * kMiB);
  ahead.publish({{{lookup.p, 0, lookup.bytes, true}, {moved.p, 0, moved.bytes, false}, {}}});
  while (ahead.prepareStep() && steps < 300) ++steps;
  EXPECT_EQ(residentPages(moved.p, PagesAhead::kLead), PagesAhead::kLead / page);
  EXPECT_EQ(residentPages(moved.p + PagesAhead::kLead, moved.bytes - PagesAhead::kLead), 0u);
}

TEST(PagesAhead, NothingPublishedIsNothingToDo) {
  PagesAhead ahead;
  EXPECT_FALSE(ahead.prepareStep());
  PagesAhead copy = ahead;  // a copied table's state starts empty too
  EXPECT_FALSE(copy.prepareStep());
}

}  // namespace
}  // namespace gm::model
