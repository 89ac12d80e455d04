// ApplicationScan: looks for every installed application that opens files, in a thread of its own.
#pragma once

#include "base/text.h"
#include "vfs/apps/korvan-vfs-mime-application.h"

#include <sys/types.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

class ApplicationScan {
public:
  ApplicationScan();
  // Cancels the thread and waits for it.
  ~ApplicationScan();

  bool done() const { return done_; }
  // Sorted by name. It waits for the thread, and may be called once.
  std::vector<Ref<KorvanVfsMimeApplication>> take_applications();

private:
  void run(const Strings& folders);
  void scan(const std::string& folder, const std::string& id_prefix);
  void consider(const std::string& path, const std::string& desktop_id);

  std::vector<Ref<KorvanVfsMimeApplication>> applications_;
  TextSet desktop_ids_;
  // The folders on the way down, so that a link to one of them is not followed for ever.
  std::set<std::pair<dev_t, ino_t>> ancestors_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<bool> done_ = false;
  std::thread thread_;
};
