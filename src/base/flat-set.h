// FlatSet: a hash set of borrowed pointers in flat arrays, found by a key that each item carries.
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
    if (items_.empty())
      return nullptr;
    const size_t hash = spread(KeyTraits::hash(key));
    for (size_t index = hash & mask();; index = (index + 1) & mask()) {
      T* item = items_[index];
      if (!item)
        return nullptr;
      if (hashes_[index] == Tag(hash) && KeyTraits::equal(KeyTraits::key(item), key))
        return item;
    }
  }

  // False, and nothing changes, when an item of the same key is there already.
  bool insert(T* item) {
    if (find(KeyTraits::key(item)))
      return false;
    if ((size_ + 1) * max_load_denominator > items_.size() * max_load_numerator)
      grow();
    place(item, Tag(spread(KeyTraits::hash(KeyTraits::key(item)))));
    ++size_;
    return true;
  }

  // False when that very item is not there.
  bool erase(const T* item) {
    if (items_.empty())
      return false;
    size_t index = spread(KeyTraits::hash(KeyTraits::key(item))) & mask();
    for (; items_[index] != item; index = (index + 1) & mask())
      if (!items_[index])
        return false;
    close_gap(index);
    --size_;
    return true;
  }

  void clear() {
    items_ = {};
    hashes_ = {};
    size_ = 0;
  }

  void reserve(size_t count) {
    while (count * max_load_denominator > items_.size() * max_load_numerator)
      grow();
  }

  // In no particular order; the set must not change meanwhile.
  template <typename Visit> void for_each(const Visit& visit) const {
    for (T* item : items_)
      if (item)
        visit(item);
  }

private:
  // The low half of the hash, which tells the slot and turns away most items of other keys
  // without a look at them.
  using Tag = std::uint32_t;

  // Linear probing stays short enough up to four fifths full.
  static constexpr size_t max_load_numerator = 4;
  static constexpr size_t max_load_denominator = 5;
  static constexpr size_t first_capacity = 16;
  static constexpr size_t golden_ratio = 0x9e3779b97f4a7c15U;

  size_t mask() const { return items_.size() - 1; }

  // The slot comes from the low bits, which in a pointer or a weak hash say little.
  static size_t spread(size_t hash) {
    hash ^= hash >> 31;
    hash *= golden_ratio;
    return hash ^ (hash >> 29);
  }

  void place(T* item, Tag hash) {
    size_t index = hash & mask();
    while (items_[index])
      index = (index + 1) & mask();
    items_[index] = item;
    hashes_[index] = hash;
  }

  void grow() {
    const size_t capacity = items_.empty() ? first_capacity : items_.size() * 2;
    std::vector<T*> items(capacity);
    std::vector<Tag> hashes(capacity);
    items.swap(items_);
    hashes.swap(hashes_);
    for (size_t index = 0; index < items.size(); ++index)
      if (items[index])
        place(items[index], hashes[index]);
  }

  // Moves back the entries that probed past the emptied slot, so that every search still finds
  // them without markers for removed items.
  void close_gap(size_t gap) {
    items_[gap] = nullptr;
    for (size_t index = (gap + 1) & mask(); items_[index]; index = (index + 1) & mask()) {
      const size_t home = hashes_[index] & mask();
      // Whether `home` lies cyclically in (gap, index]; if so the entry may stay.
      const bool stays =
          gap <= index ? (gap < home && home <= index) : (gap < home || home <= index);
      if (!stays) {
        items_[gap] = std::exchange(items_[index], nullptr);
        hashes_[gap] = hashes_[index];
        gap = index;
      }
    }
  }

  std::vector<T*> items_;
  std::vector<Tag> hashes_;
  size_t size_ = 0;
};
