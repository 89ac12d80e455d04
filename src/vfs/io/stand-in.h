// StandIn: a file is replaced by making the new one under a spare name beside it, and giving it
// the real name only once it is whole. Until then any failure leaves the old file as it was.
#pragma once

#include "base/error.h"
#include "vfs/paths/korvan-vfs-path.h"

// Renames the source over the target, as far as their kinds allow: a folder only replaces an empty
// one, and a file in a folder's way steps aside until the folder is in. Sets errno.
bool rename_over(KorvanVfsPath* source, KorvanVfsPath* target);

class StandIn {
public:
  explicit StandIn(KorvanVfsPath* target);
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  // Removes whatever is left under the spare name.
  ~StandIn();

  // Where to make the new object.
  KorvanVfsPath* path() const { return path_; }

  // Of a failure to make it: the user knows the file by its real name only.
  void reword(const Error& error) const;

  // A folder in the way gives place only if it is empty.
  bool take_over(GError** error);

private:
  Ref<KorvanVfsPath> target_;
  Ref<KorvanVfsPath> path_;
  bool took_over_ = false;
};
