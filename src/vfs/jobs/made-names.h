// MadeNames: the names that one job has made.
//
// A job neither replaces one of them nor follows one that is a link, which would undo or misdirect
// its own work. A name is known by the folder that holds it, however that folder is reached;
// whatever lies in a folder that the job made is the job's as well.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"

#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

class MadeNames {
public:
  bool empty() const { return names_.empty(); }
  void add(KorvanVfsPath* path);
  bool contains(KorvanVfsPath* path) const;

private:
  using Key = std::pair<std::pair<dev_t, ino_t>, std::string>;

  static std::optional<Key> key_of(KorvanVfsPath* path);

  std::set<Key> names_;
};
