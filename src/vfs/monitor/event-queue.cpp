#include "vfs/monitor/event-queue.h"

void EventQueue::push(HandleEvent event) {
  if (const auto latest = latest_.find({event.handle, event.child_name}); latest != latest_.end()) {
    if (latest->second->kind == event.kind)
      return;
    latest_.erase(latest);
  }
  const HandleEvent& queued = events_.emplace_back(std::move(event));
  latest_.emplace(Subject(queued.handle, queued.child_name), &queued);
}

HandleEvent EventQueue::pop() {
  HandleEvent& first = events_.front();
  if (const auto latest = latest_.find({first.handle, first.child_name}); latest->second == &first)
    latest_.erase(latest);

  HandleEvent event = std::move(first);
  events_.pop_front();
  ++popped_;
  return event;
}
