// TypeRefiner: reads, in a thread of its own, what a listing leaves open about a file's type.
//
// A listed record takes the type of the file's name. Where several types claim a name, only the
// content tells which it is; a link takes its target's type, and a launcher's title may disguise
// it. The full records come back in the main loop, a slice of them at a time.
#pragma once

#include "vfs/info/korvan-vfs-info.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TypeRefiner {
public:
  struct Finding {
    // The record that was asked about, and the full one read for its path.
    Ref<KorvanVfsInfo> known;
    Ref<KorvanVfsInfo> full;
  };
  using Taker = std::function<void(const Finding&)>;

  explicit TypeRefiner(Taker take) : take_(std::move(take)) {}
  TypeRefiner(const TypeRefiner&) = delete;
  TypeRefiner& operator=(const TypeRefiner&) = delete;
  // Waits for the file that is being read, if any.
  ~TypeRefiner();

  // After everything asked before.
  void ask(std::vector<Ref<KorvanVfsInfo>> known);
  // Nothing asked so far is taken any more.
  void forget();

private:
  void work();
  static gboolean on_delivery(gpointer refiner);
  bool deliver_some();

  Taker take_;

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Ref<KorvanVfsInfo>> waiting_;
  std::vector<Finding> found_;
  // What a file read before the last forget() is worth: nothing.
  unsigned round_ = 0;
  guint delivery_ = 0;
  bool stopping_ = false;
  std::thread thread_;

  // Taken from the worker, and left for the next slice. The main loop's alone.
  std::deque<Finding> delivering_;
};
