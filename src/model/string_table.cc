#include "model/string_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/text_hash.h"

namespace gm::model {

namespace {

// Most texts are short: comparing them 8 bytes at a time beats a call to
// memcmp. `a` and `b` have `n` bytes each.
bool sameBytes(const char* a, const char* b, size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  uint64_t x = 0, y = 0, u = 0, v = 0;
  if (n >= 8) {
    std::memcpy(&x, a, 8), std::memcpy(&y, b, 8);
    std::memcpy(&u, a + n - 8, 8), std::memcpy(&v, b + n - 8, 8);
  } else if (n >= 4) {
    uint32_t p, q, r, t;
    std::memcpy(&p, a, 4), std::memcpy(&q, b, 4);
    std::memcpy(&r, a + n - 4, 4), std::memcpy(&t, b + n - 4, 4);
    x = p, y = q, u = r, v = t;
  } else {
    for (size_t i = 0; i < n; ++i)
      x |= static_cast<uint64_t>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])) << (8 * i);
  }
  return ((x ^ y) | (u ^ v)) == 0;
}

}  // namespace

bool StringTable::equals(uint32_t id, std::string_view utf8) const {
  std::string_view text = at(id);
  return text.size() == utf8.size() && sameBytes(text.data(), utf8.data(), utf8.size());
}

size_t StringTable::findSlot(std::string_view utf8, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t high = hash & ~static_cast<uint32_t>(mask);
  for (size_t k = hash & mask;; k = (k + 1) & mask) {
    const Slot slot = slots_[k];
    if (slot == 0) return k;
    if ((slot & ~static_cast<uint32_t>(mask)) == high && equals((slot & mask) - 1, utf8)) return k;
  }
}

void StringTable::rehash(size_t slotCount) {
  // The slots keep only part of each hash: the texts' hashes are worked
  // out again, from the arena, read in order.
  if (slotCount > (size_t{1} << 32)) throw std::bad_alloc();
  ZeroedArray<Slot> fresh(slotCount);
  const size_t mask = slotCount - 1;
  for (uint32_t id = 0; id < size(); ++id) {
    const uint32_t hash = hashText(at(id));
    size_t k = hash & mask;
    while (fresh[k] != 0) k = (k + 1) & mask;
    fresh[k] = (hash & ~static_cast<uint32_t>(mask)) | (id + 1);
  }
  slots_ = std::move(fresh);
}

void StringTable::growFor(size_t moreTexts) {
  // Slots used times 4/3, so that at most three quarters are used.
  size_t needed = (offsets_.size() + moreTexts) * 4 / 3 + 1;
  if (needed <= slots_.size()) return;
  size_t count = slots_.empty() ? 16 : slots_.size();
  while (count < needed) count *= 2;
  rehash(count);
}

void StringTable::reserve(size_t likelyTexts, size_t maxTexts, size_t maxBytes) {
  // Each step keeps the table valid, so a failure leaves a usable table.
  growFor(likelyTexts);
  offsets_.reserve(offsets_.size() + std::max(likelyTexts, maxTexts));
  arena_.reserve(arena_.size() + maxBytes);
  publishAhead();
}

void StringTable::publishAhead() {
  // The lookup is written at random all over; the texts and their offsets
  // from the front.
  ahead_.publish({{
      {slots_.begin(), 0, slots_.size() * sizeof(Slot), true},
      {arena_.data(), arena_.size(), arena_.capacity(), false},
      {offsets_.data(), offsets_.size() * sizeof(uint64_t), offsets_.capacity() * sizeof(uint64_t), false},
  }});
}

uint32_t StringTable::internHashed(std::string_view utf8, uint32_t hash) {
  size_t k = findSlot(utf8, hash);
  if (slots_[k] != 0) return (slots_[k] & (slots_.size() - 1)) - 1;
  return insertAt(k, utf8, hash);
}

uint32_t StringTable::insertAt(size_t k, std::string_view utf8, uint32_t hash) {
  uint32_t id = static_cast<uint32_t>(offsets_.size());
  offsets_.push_back(arena_.size());
  arena_.append(utf8);
  slots_[k] = (hash & ~static_cast<uint32_t>(slots_.size() - 1)) | (id + 1);
  return id;
}

uint32_t StringTable::intern(std::string_view utf8) {
  growFor(1);
  return internHashed(utf8, hashText(utf8));
}

void StringTable::internAll(const std::string_view* texts, size_t n, uint32_t* ids, const uint32_t* givenHashes) {
  // Each group goes through the tables in stages, every stage starting the
  // memory reads the next one needs for all texts of the group: the home
  // slots, then the offsets of the texts whose hash is there, then their
  // bytes. The last stage then finds everything in the cache.
  constexpr size_t kGroup = 32;
  constexpr size_t kProbes = 4;  // slots looked at for a candidate, mostly in the home slot's cache line
  constexpr uint32_t kNone = 0;
  uint32_t hashes[kGroup];
  uint32_t candidates[kGroup];  // 1 + the index of the first text whose hash matches, or kNone
  // Without a candidate: the free slot that ended the probe, or kNoSlot.
  constexpr size_t kNoSlot = ~size_t{0};
  size_t freeSlots[kGroup];
  for (size_t start = 0; start < n; start += kGroup) {
    const size_t m = std::min(kGroup, n - start);
    // Growing now keeps the slots read below where they are until the group is in.
    growFor(m);
    const size_t mask = slots_.size() - 1;
    const uint32_t highMask = ~static_cast<uint32_t>(mask);
    for (size_t i = 0; i < m; ++i) {
      hashes[i] = givenHashes ? givenHashes[start + i] : hashText(texts[start + i]);
      __builtin_prefetch(&slots_[hashes[i] & mask]);
    }
    for (size_t i = 0; i < m; ++i) {
      candidates[i] = kNone;
      freeSlots[i] = kNoSlot;
      size_t k = hashes[i] & mask;
      for (size_t probe = 0; probe < kProbes; ++probe, k = (k + 1) & mask) {
        const Slot slot = slots_[k];
        if (slot == 0) {
          freeSlots[i] = k;
          break;
        }
        if ((slot & highMask) == (hashes[i] & highMask)) {
          candidates[i] = slot & static_cast<uint32_t>(mask);
          __builtin_prefetch(&offsets_[candidates[i] - 1]);
          break;
        }
      }
    }
    for (size_t i = 0; i < m; ++i) {
      if (candidates[i] != kNone) __builtin_prefetch(arena_.data() + (offsets_[candidates[i] - 1] & kOffsetMask));
    }
    // A candidate that holds the text is the answer (texts are never
    // removed). A text whose probe ended at a free slot is new there, while
    // that slot is still free: the group's texts before it only fill free
    // slots, and one with the same hash would have taken that very slot.
    // Any other text takes the ordinary lookup.
    for (size_t i = 0; i < m; ++i) {
      if (candidates[i] != kNone && equals(candidates[i] - 1, texts[start + i]))
        ids[start + i] = candidates[i] - 1;
      else if (freeSlots[i] != kNoSlot && slots_[freeSlots[i]] == 0)
        ids[start + i] = insertAt(freeSlots[i], texts[start + i], hashes[i]);
      else
        ids[start + i] = internHashed(texts[start + i], hashes[i]);
    }
  }
  publishAhead();
}

}  // namespace gm::model
