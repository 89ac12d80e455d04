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

  Item* find(std::string_view name) const {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : &*found->second;
  }

  Item& find_or_append(std::string_view name) {
    if (Item* item = find(name))
      return *item;
    const auto position = items_.emplace(items_.end());
    position->name = name;
    index_.emplace(position->name, position);
    return *position;
  }

  bool remove(std::string_view name) {
    const auto removed = index_.extract(name);
    if (removed)
      items_.erase(removed.mapped());
    return !removed.empty();
  }

  void clear() {
    index_.clear();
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
  std::unordered_map<std::string_view, typename std::list<Item>::iterator> index_;
};
