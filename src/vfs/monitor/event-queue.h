// EventQueue: the monitor's events in the order of their arrival, without needless repeats.
#pragma once

#include "base/text.h"
#include "vfs/info/korvan-vfs-enums.h"

#include <deque>

using HandleId = guint64;

struct HandleEvent {
  HandleId handle;
  KorvanVfsMonitorEvent kind;
  // Empty for the handle's own path.
  std::string child_name;
};

class EventQueue {
public:
  EventQueue();

  // Drops the event when it only repeats the latest that waits for the same handle and path.
  void push(HandleEvent event);
  // Only while popped() < pushed().
  HandleEvent pop();

  // Running totals, which thus also number the events.
  guint64 pushed() const { return popped_ + events_.size(); }
  guint64 popped() const { return popped_; }

private:
  std::deque<HandleEvent> events_;
  // The latest waiting event of each handle and path.
  Owned<GHashTable> latest_;
  guint64 popped_ = 0;
};
