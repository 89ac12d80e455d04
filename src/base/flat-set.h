// FlatSet: a hash set of borrowed pointers in a flat array, found by a key that each item carries.
//
// It is for the tables that hold an entry for each of a hundred thousand files: a slot costs a
// pointer and a part of its hash, where a node of a standard set costs an allocation of its own.
// The items' keys must not change while they are in the set.
//
//   struct ByPath {
//     static const KorvanVfsPath* key(const KorvanFile* file);
//     static size_t hash(const KorvanVfsPath* path);
//     static bool equal(const KorvanVfsPath* a, const KorvanVfsPath* b);
//   };
//   FlatSet<KorvanFile, ByPath> files;
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T, typename KeyTraits> class FlatSet {
public:
  size_t size() const { return size_; }

  template <typename Key> T* find(const Key& key) const {
    if (slots_.empty())
      return nullptr;
    const size_t hash = spread(KeyTraits::hash(key));
    for (size_t index = hash & mask();; index = (index + 1) & mask()) {
      const Slot slot = slots_[index];
      if (!slot.item)
        return nullptr;
      if (slot.tag == Tag(hash) && KeyTraits::equal(KeyTraits::key(slot.item), key))
        return slot.item;
    }
  }

  // False, and nothing changes, when an item of the same key is there already.
  bool insert(T* item) {
    if (find(KeyTraits::key(item)))
      return false;
    if ((size_ + 1) * max_load_denominator > slots_.size() * max_load_numerator)
      grow();
    place(item, Tag(spread(KeyTraits::hash(KeyTraits::key(item)))));
    ++size_;
    return true;
  }

  // False when that very item is not there.
  bool erase(const T* item) {
    if (slots_.empty())
      return false;
    size_t index = spread(KeyTraits::hash(KeyTraits::key(item))) & mask();
    for (; slots_[index].item != item; index = (index + 1) & mask())
      if (!slots_[index].item)
        return false;
    close_gap(index);
    --size_;
    return true;
  }

  void clear() {
    slots_ = {};
    size_ = 0;
  }

  void reserve(size_t count) {
    while (count * max_load_denominator > slots_.size() * max_load_numerator)
      grow();
  }

  // In no particular order; the set must not change meanwhile.
  template <typename Visit> void for_each(const Visit& visit) const {
    for (const Slot slot : slots_)
      if (slot.item)
        visit(slot.item);
  }

private:
  // The low half of the hash, which tells the slot and turns away most items of other keys
  // without a look at them.
  using Tag = std::uint32_t;

  // The item and its tag side by side, so that a probe of a table larger than the cache misses it
  // once rather than twice; packed, so that a slot still costs no more than the two of them.
  struct [[gnu::packed]] Slot {
    T* item = nullptr;
    Tag tag = 0;
  };

  // Linear probing stays short enough up to four fifths full.
  static constexpr size_t max_load_numerator = 4;
  static constexpr size_t max_load_denominator = 5;
  static constexpr size_t first_capacity = 16;
  static constexpr size_t golden_ratio = 0x9e3779b97f4a7c15U;

  size_t mask() const { return slots_.size() - 1; }

  // The slot comes from the low bits, which in a pointer or a weak hash say little.
  static size_t spread(size_t hash) {
    hash ^= hash >> 31;
    hash *= golden_ratio;
    return hash ^ (hash >> 29);
  }

  void place(T* item, Tag hash) {
    size_t index = hash & mask();
    while (slots_[index].item)
      index = (index + 1) & mask();
    slots_[index] = {item, hash};
  }

  void grow() {
    const size_t capacity = slots_.empty() ? first_capacity : slots_.size() * 2;
    std::vector<Slot> slots(capacity);
    slots.swap(slots_);
    for (const Slot slot : slots)
      if (slot.item)
        place(slot.item, slot.tag);
  }

  // Moves back the entries that probed past the emptied slot, so that every search still finds
  // them without markers for removed items.
  void close_gap(size_t gap) {
    slots_[gap] = {};
    for (size_t index = (gap + 1) & mask(); slots_[index].item; index = (index + 1) & mask()) {
      const size_t home = slots_[index].tag & mask();
      // Whether `home` lies cyclically in (gap, index]; if so the entry may stay.
      const bool stays =
          gap <= index ? (gap < home && home <= index) : (gap < home || home <= index);
      if (!stays) {
        slots_[gap] = std::exchange(slots_[index], Slot{});
        gap = index;
      }
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};
