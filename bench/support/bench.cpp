/*
 * Times pieces of work, compares them as ratios and prints each figure beside its bound.
 * Measurements are registered before main runs. main then moves the program into a sandbox and
 * lets the benchmark library call them, each with its state in a shared pointer that the printing
 * of rows depends on. Comparisons and scaling checks take medians of several trials and pass them
 * to the report functions. A figure beyond its bound is only marked in its row and does not stop
 * the run.
 */
#include "bench/support/bench.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>

namespace {

// For ten times the input, linear work takes 10 times as long. Work that grows as n log n takes
// 12.5 times as long from 10,000 to 100,000, and quadratic work 100 times, so the bound lets the
// first two pass.
constexpr double near_linear = 15;

// Set when a measurement starts. print_row writes through it, so figures can be reported only from
// within a measurement.
benchmark::State* current = nullptr;

// Sorts its own copy. There must be at least one time, and of an even number the upper middle one
// counts: 1, 2, 3, 4 gives 3.
Seconds median(std::vector<Seconds> times) {
  std::ranges::sort(times);
  return times[times.size() / 2];
}

void print_row(const std::string& what, double bound, double figure, const char* unit,
               const std::string& detail) {
  // The text is the key of the counter, so two rows of one measurement need different texts to be
  // both kept.
  current->counters[what] = figure;
  g_print("%-76s %8.3f %-3s at most %-5g %-5s %s\n", what.c_str(), figure, unit, bound,
          figure <= bound ? "ok" : "SHORT", detail.c_str());
}

// g_error ends the program, so the code after a call can rely on the step having succeeded.
void require(bool done, const char* what, const std::string& object) {
  if (!done)
    g_error("Failed to %s %s: %s", what, object.c_str(), g_strerror(errno));
}

// A figure of /proc/self/status, such as "VmHWM", in MiB.
double status_mebibytes(const char* name) {
  const std::string status = read_file("/proc/self/status").value_or("");
  // The newline and the colon make the key match a whole name at the start of a line. After it,
  // the number is read up to its unit: 204800 kB gives 200.
  const std::string key = std::string("\n") + name + ":";
  const size_t place = status.find(key);
  require(place != std::string::npos, "read", name);
  constexpr double kibibytes_per_mebibyte = 1024;
  return g_ascii_strtod(status.c_str() + place + key.size(), nullptr) / kibibytes_per_mebibyte;
}

// The rows above say it all; --benchmark_out still writes the figures to a file.
struct SilentReporter : benchmark::BenchmarkReporter {
  // Returning false would keep the benchmarks from running.
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>&) override {}
};

} // namespace

Seconds timed(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<Seconds>(std::chrono::steady_clock::now() - start).count();
}

Seconds timed_command(const Strings& command) {
  // With the descriptors left open GLib does not fork. A fork would be charged to the command, and
  // the write protection that it leaves on our pages to whatever is measured next.
  constexpr auto flags = GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                     G_SPAWN_LEAVE_DESCRIPTORS_OPEN);
  return timed([&] {
    Error error;
    int status = 0;
    // A command that cannot be started and one that exits with a failure both end the program, so
    // that no time of a failed run enters a median.
    if (!g_spawn_sync(nullptr, to_strv(command).get(), nullptr, flags, nullptr, nullptr, nullptr,
                      nullptr, &status, error.out()) ||
        !g_spawn_check_wait_status(status, error.out()))
      g_error("%s: %s", command.front().c_str(), error.message());
  });
}

Seconds timed_command(const Strings& command, double& peak_mebibytes) {
  // The command is not started from this process, whose memory it would be charged for until it
  // has started its program.
  const std::string report = in_sandbox("tmp/peak memory");
  // The report goes to a file, apart from the output of the command, which is thrown away. It
  // holds a bare number of KiB: 51200 gives 50.
  Strings measured = {"time", "--format=%M", "--output=" + report};
  measured.insert(measured.end(), command.begin(), command.end());
  const Seconds time = timed_command(measured);
  constexpr double kibibytes_per_mebibyte = 1024;
  peak_mebibytes = g_ascii_strtod(content_of(report).c_str(), nullptr) / kibibytes_per_mebibyte;
  return time;
}

PeakMeter::PeakMeter() {
  // What was freed before is given back, as far as it can be, so that the peak is not an earlier
  // one's.
  malloc_trim(0);
  // The reset follows the trimming, or the peak would start from memory that has just been given
  // back. at_start_ is read last for the same reason.
  const Descriptor control(open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC));
  require(control && write_all(control.get(), "5"), "reset", "the peak memory");
  at_start_ = status_mebibytes("VmRSS");
}

double PeakMeter::mebibytes() const {
  return status_mebibytes("VmHWM");
}

bool drop_page_cache() {
  // Pages not yet written to disk cannot be dropped, so they are written out first.
  sync();
  const Descriptor control(open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC));
  return control && write_all(control.get(), "3");
}

void compare(const std::string& what, double bound, const Trial& ours, const Trial& theirs,
             int runs) {
  std::vector<Seconds> our_times;
  std::vector<Seconds> their_times;
  // The two sides take turns, so that a machine that slows down or speeds up during the runs
  // affects both alike.
  for (int run = 0; run < runs; ++run) {
    their_times.push_back(theirs());
    our_times.push_back(ours());
  }
  report_ratio(what, bound, median(our_times), median(their_times));
}

void check_scaling(const std::string& what, const std::function<Seconds(int count)>& trial,
                   int large_count, int runs) {
  // The small input takes the place of theirs in compare and so runs first in each round. A
  // large_count of 10,000 is set against 1,000.
  const int small_count = large_count / 10;
  compare(
      format_text("%s, %d against %d", what.c_str(), large_count, small_count), near_linear,
      [&] { return trial(large_count); }, [&] { return trial(small_count); }, runs);
}

void check_scaling_of_steps(const std::string& what,
                            const std::function<StepTimes(int count)>& trial) {
  constexpr int large_count = 100'000;
  constexpr int small_count = large_count / 10;
  // Small trials run on both sides of the large one, so that their median does not reflect only
  // the state before it. Steps are matched by index, so each trial has to return the same steps in
  // the same order.
  const StepTimes first = trial(small_count);
  const StepTimes second = trial(small_count);
  const StepTimes large = trial(large_count);
  const StepTimes third = trial(small_count);
  for (size_t step = 0; step < large.size(); ++step)
    report_ratio(format_text("%s: %s, %d against %d", what.c_str(), large[step].first.c_str(),
                             large_count, small_count),
                 near_linear, large[step].second,
                 median({first[step].second, second[step].second, third[step].second}));
}

// Beats every millisecond as long as the main loop is free. The gap since the last beat has to be
// taken before last_beat_ is moved, or it would always be near zero.
StallMeter::StallMeter() {
  heartbeat_.start_timeout(1, [this] {
    longest();
    last_beat_ = g_get_monotonic_time();
    return true;
  });
}

// Also counts the gap that is still open, so a stall that has just ended shows even before the
// next beat. 250,000 microseconds give 0.25 s.
Seconds StallMeter::longest() {
  longest_ = std::max(longest_, g_get_monotonic_time() - last_beat_);
  return Seconds(longest_) / G_USEC_PER_SEC;
}

void report_stall(const std::string& what, Seconds stall) {
  constexpr double noticeable_ms = 100;
  report_figure(what + ": longest stall", noticeable_ms, stall * 1000, "ms");
}

void report_ratio(const std::string& what, double bound, Seconds ours, Seconds theirs) {
  print_row(what, bound, ours / theirs, "x", format_text("(%.4g s / %.4g s)", ours, theirs));
}

void report_figure(const std::string& what, double bound, double figure, const char* unit) {
  print_row(what, bound, figure, unit, "");
}

void report_figure(const std::string& what, double bound, double figure, const char* unit,
                   const std::string& beside) {
  print_row(what, bound, figure, unit, "(" + beside + ")");
}

bool register_measurement(const char* name, void (*measure)()) {
  const auto run = [measure](benchmark::State& state) {
    current = &state;
    while (state.KeepRunning())
      measure();
  };
  // One iteration, because the measurement repeats its trials itself. The returned pointer becomes
  // the bool that MEASURE stores in a static, which makes the registration happen before main.
  return benchmark::RegisterBenchmark(name, run)->Iterations(1);
}

int main(int argc, char** argv) {
  forward_internal_command(argc, argv);
  // Outside a sandbox the program only starts itself again inside one. The arguments are copied
  // before Initialize takes out the options it knows, so the inner run still gets them.
  if (!enter_sandbox())
    return run_in_new_sandbox(copy_strings(argv));

  SilentReporter reporter;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
