// KorvanRenamerPair: a file and the name that it is to receive.
#pragma once

#include "model-and-views/model/korvan-file.h"

#include <deque>

struct KorvanRenamerPair {
  Ref<KorvanFile> file;
  std::string name;
  // The name on disk, byte for byte, where it is known; otherwise it is made from `name`.
  OptionalText filename = {};
};
GType korvan_renamer_pair_get_type();

using RenamerPairs = std::deque<KorvanRenamerPair>;
