/*
 * Queues events in a deque, while a hash table keyed by handle and child name points at the latest
 * one of each. An event of the same kind as that latest one is dropped.
 */
#include "vfs/monitor/event-queue.h"

namespace {

const HandleEvent& as_event(gconstpointer event) {
  return *static_cast<const HandleEvent*>(event);
}

guint hash_subject(gconstpointer event) {
  return as_event(event).handle + g_str_hash(as_event(event).child_name.c_str());
}

gboolean have_same_subject(gconstpointer a, gconstpointer b) {
  return as_event(a).handle == as_event(b).handle &&
         as_event(a).child_name == as_event(b).child_name;
}

} // namespace

EventQueue::EventQueue() : latest_(g_hash_table_new(hash_subject, have_same_subject)) {}

void EventQueue::push(HandleEvent event) {
  gconstpointer latest = g_hash_table_lookup(latest_.get(), &event);
  // The table takes the new pointer as its key. Growing a deque at its end leaves its elements in
  // place.
  if (!latest || as_event(latest).kind != event.kind)
    g_hash_table_add(latest_.get(), &events_.emplace_back(std::move(event)));
}

HandleEvent EventQueue::pop() {
  HandleEvent& first = events_.front();
  // A later event may have taken over the entry, which must then stay.
  if (g_hash_table_lookup(latest_.get(), &first) == &first)
    g_hash_table_remove(latest_.get(), &first);

  HandleEvent event = std::move(first);
  events_.pop_front();
  ++popped_;
  return event;
}
