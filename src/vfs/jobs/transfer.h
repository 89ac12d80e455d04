// The work of a transfer job, in its worker thread.
//
// Whatever fails and whenever the job is cancelled, every file's content is still at its source or
// already at its target, a file that is replaced is wholly old or wholly new, and no partial file
// stays behind.
#pragma once

#include "vfs/jobs/job-worker.h"

#include <vector>

struct TransferPair {
  Ref<KorvanVfsPath> source;
  Ref<KorvanVfsPath> target;
};

void run_transfer(KorvanVfsJob* job, const std::vector<TransferPair>& pairs, bool move);
