// FileSet: a list of distinct files that finds and removes any of them in constant time.
#pragma once

#include "model-and-views/model/korvan-file.h"

#include <unordered_map>

class FileSet {
public:
  FileSet() = default;
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  ~FileSet() { take_all(); }

  ListView<KorvanFile> list() const { return head_; }
  size_t size() const { return links_.size(); }
  bool contains(KorvanFile* file) const { return links_.contains(file); }
  void reserve(size_t count) { links_.reserve(count); }

  // False when the file is there already.
  bool push_front(KorvanFile* file) {
    const auto [entry, is_new] = links_.try_emplace(file);
    if (is_new)
      entry->second = head_ = g_list_prepend(head_, share(file).release());
    return is_new;
  }

  // Null when the file is not there.
  Ref<KorvanFile> take(KorvanFile* file) {
    const auto entry = links_.extract(file);
    if (!entry)
      return nullptr;
    head_ = g_list_delete_link(head_, entry.mapped());
    return adopt(file);
  }

  RefList<KorvanFile> take_all() {
    links_.clear();
    return RefList<KorvanFile>::adopt(std::exchange(head_, nullptr));
  }

private:
  GList* head_ = nullptr;
  std::unordered_map<KorvanFile*, GList*> links_;
};
