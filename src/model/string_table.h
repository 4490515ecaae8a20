// The workbook's texts, each stored once (model/workbook.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/huge_page_allocator.h"
#include "model/pages_ahead.h"
#include "model/zeroed_array.h"

namespace gm::model {

// Deduplicated UTF-8 texts in one arena. Index 0 is the first text interned.
// Each text is stored once: the lookup is an open-addressing hash set of
// 32-bit slots, each holding a text's index and, in the bits the index does
// not need, the top bits of its hash, so that a probe reads one slot and,
// only when those bits agree, the text's offset and bytes. A text costs its
// bytes plus about 13 to 19 bytes.
class StringTable {
 public:
  uint32_t intern(std::string_view utf8);
  // Interns texts[0..n) in order and writes their indexes to ids[0..n): the
  // same as n calls of intern(), but faster for many texts at once, because
  // the lookups of a group of texts wait for memory together (prefetch)
  // instead of one after the other. `hashes`, when given, holds the texts'
  // hashText, worked out by the caller; it must be exactly that, since
  // growing the table works the hashes out again from the texts.
  void internAll(const std::string_view* texts, size_t n, uint32_t* ids, const uint32_t* hashes = nullptr);
  std::string_view at(uint32_t index) const {
    uint64_t begin = offsets_[index] & kOffsetMask;
    uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] & kOffsetMask : arena_.size();
    return std::string_view(arena_.data() + begin, end - begin);
  }
  // One byte per text for the table's user (0 until set). It is kept beside
  // the text's place, which a lookup has just read: reading it after
  // interning the text costs no memory access of its own.
  uint8_t tag(uint32_t index) const { return static_cast<uint8_t>(offsets_[index] >> kTagShift); }
  void setTag(uint32_t index, uint8_t tag) {
    offsets_[index] = (offsets_[index] & kOffsetMask) | uint64_t{tag} << kTagShift;
  }
  uint32_t size() const { return static_cast<uint32_t>(offsets_.size()); }
  // Room for more texts, so that the tables need not grow (and be copied or
  // rehashed) while they come: the lookup is sized for `likelyTexts` more
  // (it is touched all over as soon as it is used, so room costs memory),
  // the texts' index and bytes for up to `maxTexts` and `maxBytes` more
  // (they fill from the front: room never used costs address space only).
  // Throws std::bad_alloc when the room cannot be had; the table then holds
  // the same texts and works as before.
  void reserve(size_t likelyTexts, size_t maxTexts, size_t maxBytes);
  // For a thread other than the interning one that has nothing else to do
  // (the import's reading thread, waiting for the storing one): sets up one
  // piece of the pages the table is about to write first (its lookup, then
  // the room after its texts and their offsets), so that the interning
  // thread finds them ready (model/pages_ahead.h). Safe while another thread
  // interns; one such thread at a time. False when there is nothing to set
  // up for now.
  bool prepareAhead() { return ahead_.prepareStep(); }

 private:
  // A slot is 0 when free, else (hash & ~mask) | (1 + the index of a text),
  // mask being slots_.size() - 1: the index is below it (the load limit
  // keeps the texts fewer than the slots). A probe starts at the slot the
  // hash's low bits name, so the high bits kept rule out nearly every other
  // text there.
  using Slot = uint32_t;
  // The slot holding `utf8`, or the free slot where it belongs.
  size_t findSlot(std::string_view utf8, uint32_t hash) const;
  bool equals(uint32_t id, std::string_view utf8) const;
  uint32_t internHashed(std::string_view utf8, uint32_t hash);
  // Adds `utf8`, not in the table, at free slot k of its probe.
  uint32_t insertAt(size_t k, std::string_view utf8, uint32_t hash);
  // Makes room for `moreTexts` more texts within the load limit.
  void growFor(size_t moreTexts);
  // Tells prepareAhead where the tables are and how far they are written.
  void publishAhead();
  // Moves the slots into a table of `slotCount` slots (a power of 2).
  void rehash(size_t slotCount);

  // The three tables a lookup reads at random live on huge pages.
  std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>> arena_;
  // Text i occupies arena_[offsets_[i], offsets_[i+1]) (the last one ends at
  // the arena's end), the offsets read through kOffsetMask: the top byte
  // holds the text's tag.
  static constexpr int kTagShift = 56;
  static constexpr uint64_t kOffsetMask = (uint64_t{1} << kTagShift) - 1;
  std::vector<uint64_t, HugePageAllocator<uint64_t>> offsets_;
  // Invariant: at most three quarters of the slots are used (a probe reads
  // the slots after the home slot, mostly in its cache line, and the slots
  // hold hash bits, so a fuller table costs little and saves memory);
  // slots_.size() is a power of 2, at most 2^32. The lookup is written all
  // over from its first texts, so each byte of a slot costs a fresh page's
  // share on a large import: hence 4 bytes, not 8.
  ZeroedArray<Slot> slots_;
  PagesAhead ahead_;
};

}  // namespace gm::model
