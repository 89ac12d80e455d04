/*
 * Queues the records asked about, has one thread read the full record for each, and hands the
 * pairs to the taker from an idle source. The lock covers the queue, the results, the round and
 * the source's id; the taker runs while it is released. At most one source is pending: the worker
 * adds one when the id is zero, and the delivery zeroes the id when it has nothing left.
 */
#include "model-and-views/model/list-model/type-refiner.h"

#include "model-and-views/model/time-slice.h"

TypeRefiner::~TypeRefiner() {
  {
    const std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable())
    thread_.join();
  // After the join, since until then the worker could still add a source that holds this object's
  // address.
  if (delivery_)
    g_source_remove(delivery_);
}

void TypeRefiner::ask(std::vector<Ref<KorvanVfsInfo>> known) {
  if (known.empty())
    return;
  bool was_idle = false;
  {
    const std::lock_guard guard(lock_);
    was_idle = waiting_.empty();
    std::ranges::move(known, std::back_inserter(waiting_));
    if (!thread_.joinable())
      thread_ = std::thread([this] { work(); });
  }
  // A busy worker looks at the queue anyway.
  if (was_idle)
    wake_.notify_one();
}

void TypeRefiner::forget() {
  {
    const std::lock_guard guard(lock_);
    waiting_.clear();
    found_.clear();
    ++round_;
  }
  delivering_.clear();
}

void TypeRefiner::work() {
  std::unique_lock guard(lock_);
  while (true) {
    wake_.wait(guard, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_)
      return;
    Ref<KorvanVfsInfo> known = std::move(waiting_.front());
    waiting_.pop_front();
    const unsigned round = round_;

    // The read runs without the lock, so ask() and forget() need not wait for the disk. A forget()
    // in the meantime changes the round, and the result is dropped.
    guard.unlock();
    Ref<KorvanVfsInfo> full = korvan_vfs_info_new_for_path(known->path, nullptr);
    guard.lock();

    // A file that has gone is for the monitor to report.
    if (!full || round != round_)
      continue;
    found_.push_back({std::move(known), std::move(full)});
    if (!delivery_)
      delivery_ = g_idle_add_full(G_PRIORITY_LOW, on_delivery, this, nullptr);
  }
}

gboolean TypeRefiner::on_delivery(gpointer refiner) {
  return static_cast<TypeRefiner*>(refiner)->deliver_some() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// The worker may find files faster than the rows can take them, so they are taken in slices.
bool TypeRefiner::deliver_some() {
  {
    const std::lock_guard guard(lock_);
    std::ranges::move(found_, std::back_inserter(delivering_));
    found_.clear();
  }
  for (TimeSlice slice; !delivering_.empty() && slice.has_room();) {
    // Out of the queue before the call, so a taker that calls forget() does not destroy the
    // finding it is looking at.
    const Finding finding = std::move(delivering_.front());
    delivering_.pop_front();
    take_(finding);
  }

  // The check and the zeroing share one lock: whatever the worker finds later sees a zero id and
  // adds a new source, so no finding is left lying.
  const std::lock_guard guard(lock_);
  if (!delivering_.empty() || !found_.empty())
    return true;
  delivery_ = 0;
  return false;
}
