// Speeds as ratios between two things measured in the same run, so that they mean the same on any
// machine. A benchmark program runs in a sandbox, like a test:
//
//   MEASURE(listing) {
//     compare("Full listing, against ls -l", 1.0, [&] { return timed(list); },
//             [&] { return timed_command({"ls", "-l", folder}); });
//   }
#pragma once

#include "base/kit.h"
#include "support/main-loop.h"
#include "support/sandbox.h"

#include <functional>

using Seconds = double;
// Prepares, does the work, and returns the time of the work alone.
using Trial = std::function<Seconds()>;

Seconds timed(const std::function<void()>& work);
// Its output is thrown away.
Seconds timed_command(const Strings& command);
// With the most memory that the command held, in MiB.
Seconds timed_command(const Strings& command, double& peak_mebibytes);

// The most memory that this process has held since this was made, in MiB: what a piece of work
// run in between needed at its worst, together with all that the process held already.
class PeakMeter {
public:
  PeakMeter();
  double mebibytes() const;
  // What the process held when this was made.
  double at_start() const { return at_start_; }

private:
  double at_start_;
};

// Of the whole system, so that what a run reads comes from the disk. False where this process may
// not drop it.
bool drop_page_cache();

// The medians of alternating runs; `ours` should take at most `bound` times as long as `theirs`.
void compare(const std::string& what, double bound, const Trial& ours, const Trial& theirs,
             int runs = 5);

// Ten times the input should take at most 15 times as long.
void check_scaling(const std::string& what, const std::function<Seconds(int count)>& trial,
                   int large_count = 100'000, int runs = 3);

// The same for several steps that follow from one costly preparation. Only the small input, whose
// times are the more easily disturbed, is tried repeatedly.
using StepTimes = std::vector<std::pair<std::string, Seconds>>;
void check_scaling_of_steps(const std::string& what,
                            const std::function<StepTimes(int count)>& trial);

// How long the main loop has left a key waiting, at worst, since this was made.
class StallMeter {
public:
  StallMeter();
  Seconds longest();

private:
  gint64 last_beat_ = g_get_monotonic_time();
  gint64 longest_ = 0;
  Source heartbeat_;
};

// Against the tenth of a second from which a user notices a wait.
void report_stall(const std::string& what, Seconds stall);

// For figures that were gathered in some other way.
void report_ratio(const std::string& what, double bound, Seconds ours, Seconds theirs);
void report_figure(const std::string& what, double bound, double figure, const char* unit);
// With the same figure of what it is measured against, for the reader.
void report_figure(const std::string& what, double bound, double figure, const char* unit,
                   const std::string& beside);

bool register_measurement(const char* name, void (*measure)());

#define MEASURE(name)                                                                              \
  static void measure_##name();                                                                    \
  static const bool name##_registered = register_measurement(#name, measure_##name);               \
  static void measure_##name()
