// FileSet: a list of distinct files that finds and removes any of them in constant time.
#pragma once

#include "base/flat-set.h"
#include "model-and-views/model/korvan-file.h"

class FileSet {
public:
  FileSet() = default;
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  ~FileSet() { take_all(); }

  ListView<KorvanFile> list() const { return head_; }
  size_t size() const { return links_.size(); }
  bool contains(KorvanFile* file) const { return links_.find(file) != nullptr; }
  void reserve(size_t count) { links_.reserve(count); }

  // False when the file is there already.
  bool push_front(KorvanFile* file) {
    if (contains(file))
      return false;
    head_ = g_list_prepend(head_, share(file).release());
    links_.insert(head_);
    return true;
  }

  // Null when the file is not there.
  Ref<KorvanFile> take(KorvanFile* file) {
    GList* link = links_.find(file);
    if (!link)
      return nullptr;
    links_.erase(link);
    head_ = g_list_delete_link(head_, link);
    return adopt(file);
  }

  RefList<KorvanFile> take_all() {
    links_.clear();
    return RefList<KorvanFile>::adopt(std::exchange(head_, nullptr));
  }

private:
  struct ByFile {
    static const KorvanFile* key(const GList* link) { return static_cast<KorvanFile*>(link->data); }
    static size_t hash(const KorvanFile* file) { return reinterpret_cast<uintptr_t>(file); }
    static bool equal(const KorvanFile* a, const KorvanFile* b) { return a == b; }
  };

  GList* head_ = nullptr;
  // The links of the list, found by their files.
  FlatSet<GList, ByFile> links_;
};
