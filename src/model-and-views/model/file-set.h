// FileSet: a list of distinct files, newest first, that finds and removes any of them in constant
// time.
#pragma once

#include "base/flat-set.h"
#include "model-and-views/model/korvan-file.h"

#include <algorithm>
#include <vector>

class FileSet {
public:
  // Walks by position, so that files added meanwhile are simply not met, as in a list that grows
  // at its head.
  class Iterator {
  public:
    using value_type = KorvanFile*;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const std::vector<KorvanFile*>* order, size_t end) : order_(order), end_(end) {
      skip_removed();
    }
    KorvanFile* operator*() const { return (*order_)[end_ - 1]; }
    Iterator& operator++() {
      --end_;
      skip_removed();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return end_ == other.end_; }

  private:
    void skip_removed() {
      while (end_ > 0 && !(*order_)[end_ - 1])
        --end_;
    }

    const std::vector<KorvanFile*>* order_ = nullptr;
    // One past the position of the file at hand, counted from the oldest.
    size_t end_ = 0;
  };

  FileSet() = default;
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  ~FileSet() { take_all(); }

  Iterator begin() const { return {&order_, order_.size()}; }
  Iterator end() const { return {&order_, 0}; }
  size_t size() const { return slots_.size(); }
  bool contains(KorvanFile* file) const { return slots_.find(file) != nullptr; }
  void reserve(size_t count) {
    if (count <= order_.capacity())
      return;
    order_.reserve(count);
    index(count);
  }

  // False when the file is there already.
  bool push_front(KorvanFile* file) {
    if (contains(file))
      return false;
    const bool moves = order_.size() == order_.capacity();
    order_.push_back(share(file).release());
    if (moves)
      index();
    else
      slots_.insert(&order_.back());
    return true;
  }

  // Null when the file is not there.
  Ref<KorvanFile> take(KorvanFile* file) {
    KorvanFile** slot = slots_.find(file);
    if (!slot)
      return nullptr;
    slots_.erase(slot);
    *slot = nullptr;
    ++removed_;
    if (removed_ > slots_.size() && removed_ >= first_compaction)
      compact();
    return adopt(file);
  }

  // Newest first.
  RefList<KorvanFile> take_all() {
    GList* files = nullptr;
    for (KorvanFile* file : order_)
      if (file)
        files = g_list_prepend(files, file);
    slots_.clear();
    order_ = {};
    removed_ = 0;
    return RefList<KorvanFile>::adopt(files);
  }

private:
  struct ByFile {
    static const KorvanFile* key(KorvanFile* const* slot) { return *slot; }
    static size_t hash(const KorvanFile* file) { return reinterpret_cast<uintptr_t>(file); }
    static bool equal(const KorvanFile* a, const KorvanFile* b) { return a == b; }
  };

  // Below this many removed files, their slots take less room than a new copy would.
  static constexpr size_t first_compaction = 64;

  // Gives up the slots of removed files once they are more than the files that stay.
  void compact() {
    std::erase(order_, nullptr);
    order_.shrink_to_fit();
    removed_ = 0;
    index();
  }

  // Finds the files in their slots anew, once these have moved.
  void index(size_t room = 0) {
    slots_.clear();
    slots_.reserve(std::max(room, order_.size() - removed_));
    for (KorvanFile*& slot : order_)
      if (slot)
        slots_.insert(&slot);
  }

  // Oldest first, with null in the place of a removed file.
  std::vector<KorvanFile*> order_;
  // The slots of the files, found by their files.
  FlatSet<KorvanFile*, ByFile> slots_;
  size_t removed_ = 0;
};
