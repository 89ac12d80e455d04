// PixbufCache: pictures by name and size, kept while they are in use or have been of late.
#pragma once

#include "base/source.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <array>
#include <string>
#include <unordered_map>

class PixbufCache {
public:
  struct Key {
    std::string name;
    PixelSize size;

    bool operator==(const Key&) const = default;
  };

  // Both count as a use.
  Ref<GdkPixbuf> find(const Key& key);
  void insert(Key key, GdkPixbuf* pixbuf);

  void remove(const Key& key) { entries_.erase(key); }
  void clear();
  // Drops the pictures that nobody else holds. It runs by itself a while after a use.
  void sweep();

private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  void mark_used(GdkPixbuf* pixbuf);

  std::unordered_map<Key, Ref<GdkPixbuf>, KeyHash> entries_;
  // A ring whose references keep its pictures from the sweep.
  std::array<Ref<GdkPixbuf>, 32> recent_;
  size_t next_recent_ = 0;
  Source sweeping_;
};
