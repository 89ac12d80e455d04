// NamedList: items in the order of their arrival, each found by its name in constant time.
#pragma once

#include "base/text.h"

#include <list>

// An item has a `std::string name`, and keeps its address.
template <typename Item> class NamedList {
public:
  NamedList() = default;
  NamedList(const NamedList&) = delete;
  NamedList& operator=(const NamedList&) = delete;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool empty() const { return items_.empty(); }

  Item* find(const char* name) const {
    return static_cast<Item*>(g_hash_table_lookup(index_.get(), name));
  }

  Item& find_or_append(std::string name) {
    if (Item* item = find(name.c_str()))
      return *item;
    Item& item = items_.emplace_back();
    item.name = std::move(name);
    g_hash_table_insert(index_.get(), item.name.data(), &item);
    return item;
  }

  // Walks the list.
  bool remove(const char* name) {
    const Item* found = find(name);
    g_hash_table_remove(index_.get(), name);
    return items_.remove_if([&](const Item& item) { return &item == found; }) > 0;
  }

  void clear() {
    g_hash_table_remove_all(index_.get());
    items_.clear();
  }

  Strings names() const {
    Strings result;
    for (const Item& item : items_)
      result.push_back(item.name);
    return result;
  }

private:
  std::list<Item> items_;
  Owned<GHashTable> index_{g_hash_table_new(g_str_hash, g_str_equal)};
};
