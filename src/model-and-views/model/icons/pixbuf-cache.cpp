/*
 * Keeps pictures in a map and, beside it, a ring of those used last; a use that brings a new
 * picture into the ring also starts a timer, whose sweep drops whatever only the map still holds.
 */
#include "model-and-views/model/icons/pixbuf-cache.h"

#include <algorithm>

namespace {

constexpr guint sweep_delay_ms = 30'000;

} // namespace

size_t PixbufCache::KeyHash::operator()(const Key& key) const {
  return std::hash<std::string>{}(key.name) ^ (size_t(key.size.width) << 16) ^ key.size.height;
}

Ref<GdkPixbuf> PixbufCache::find(const Key& key) {
  const auto entry = entries_.find(key);
  if (entry == entries_.end())
    return nullptr;
  mark_used(entry->second);
  return entry->second;
}

void PixbufCache::insert(Key key, GdkPixbuf* pixbuf) {
  entries_.insert_or_assign(std::move(key), share(pixbuf));
  mark_used(pixbuf);
}

void PixbufCache::clear() {
  recent_.fill(nullptr);
  entries_.clear();
}

void PixbufCache::sweep() {
  std::erase_if(entries_, [](const auto& entry) {
    // A count of one is the map's own reference, so a picture in the ring or in a caller's hands
    // stays.
    return g_atomic_int_get(&G_OBJECT(entry.second.get())->ref_count) == 1;
  });
}

void PixbufCache::mark_used(GdkPixbuf* pixbuf) {
  // A picture that is in the ring already keeps its slot.
  if (std::find(recent_.begin(), recent_.end(), pixbuf) != recent_.end())
    return;
  recent_[next_recent_] = share(pixbuf);
  next_recent_ = (next_recent_ + 1) % recent_.size();
  if (!sweeping_.active())
    sweeping_.start_timeout(
        sweep_delay_ms, [this] { sweep(); }, G_PRIORITY_LOW);
}
