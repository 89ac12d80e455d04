// The order in which the bulk renamer renames its files, one at a time and never over another file.
#pragma once

#include "vfs/paths/korvan-vfs-path.h"
#include "window-and-dialogs/renamer/korvan-renamer-pair.h"

#include <optional>
#include <span>

struct RenameStep {
  // The name on disk is fixed here, from the name that the preview showed.
  KorvanRenamerPair pair;
  // Where names form a cycle, one file first moves to a free name of its folder, and this many
  // steps later takes its own new name; the steps in between are the rest of the cycle.
  size_t cycle_steps = 0;
  // The bar counts files, and moving one aside is only part of its rename.
  bool counted = true;
};

using RenameSteps = std::deque<RenameStep>;

// A file is renamed only once the file of the batch that holds its new name has moved on. Apart
// from that, the files keep their order. A large batch is planned in slices, between which the
// main loop runs.
class RenamePlanner {
public:
  explicit RenamePlanner(RenamerPairs pairs);

  // Plans until the deadline, in monotonic time, has passed; true once the plan is complete.
  bool advance(gint64 deadline);
  RenameSteps take_steps() { return std::move(steps_); }

private:
  enum class Phase : unsigned char { indexing, linking, ordering, done };
  enum class Mark : unsigned char { unseen, on_walk, planned };

  void index(size_t pair);
  void link(size_t pair);
  void order_from(size_t start);
  std::optional<size_t> walk_from(size_t start);
  void plan_cycle(std::span<const size_t> cycle);
  void add_step(size_t pair);

  RenamerPairs pairs_;
  Phase phase_ = Phase::indexing;
  // The next pair of the phase.
  size_t next_pair_ = 0;
  // The file of each pair, by its path, and where each pair would put its file.
  PathMap<size_t> holders_;
  std::vector<Ref<KorvanVfsPath>> destinations_;
  // The pair whose file holds the new name of each pair.
  std::vector<std::optional<size_t>> waits_for_;
  std::vector<Mark> marks_;
  std::vector<size_t> walk_;
  RenameSteps steps_;
};
