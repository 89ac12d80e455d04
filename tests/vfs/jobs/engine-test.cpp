/*
 * Runs worker jobs against the main thread to pin down how progress, questions, cancelling and
 * shutdown pass between them. A test launches a job, connects to its signals from the main thread,
 * then runs the loop until "finished" arrives or leaves that to the fixture's finish. Worker
 * lambdas write to locals of the test by reference, so a test waits for its job to end before it
 * reads them or returns.
 */
#include "job-fixture.h"
#include "vfs/jobs/korvan-vfs-simple-job.h"

#include <atomic>
#include <thread>

namespace {

using Engine = VfsTest;

// The callback reports success whatever the work does and leaves its GError untouched, so these
// jobs never fail by themselves.
Ref<KorvanVfsJob> launch(std::function<void(KorvanVfsJob*)> work) {
  return korvan_vfs_simple_job_launch([work = std::move(work)](KorvanVfsJob* job, GError**) {
    work(job);
    return true;
  });
}

// Connects only now, so it must be called before the loop has delivered "finished"; a later call
// would wait for a signal that has already passed.
bool run_to_end(KorvanVfsJob* job) {
  bool finished = false;
  const Connection on_finished = connect_signal(job, "finished", [&] { finished = true; });
  return run_until([&] { return finished; });
}

TEST_F(Engine, DeliversOnlyTheLatestProgress) {
  std::atomic<bool> posted = false;
  const auto job = launch([&](KorvanVfsJob* self) {
    for (int step = 1; step <= 150; ++step) {
      _korvan_vfs_job_percent(self, step);
      _korvan_vfs_job_info_message(self, std::to_string(step));
    }
    // Set before the call into the main loop, so the spin below does not depend on that call
    // returning.
    posted = true;
    _korvan_vfs_job_call(self, [] {});
  });
  Strings heard;
  on_signal(job, "percent", [&](double percent) { heard.push_back(format_text("%g%%", percent)); });
  on_signal(job, "info-message", [&](const char* text) { heard.emplace_back(text); });
  // Spins without running the loop, so all 150 steps are reported before the test starts to take
  // deliveries.
  while (!posted)
    std::this_thread::yield();

  ASSERT_TRUE(run_to_end(job));
  // One delivery is left for each signal: the message of step 150, and its percentage limited from
  // 150 to 100.
  EXPECT_THAT(heard, ElementsAre("150", "100%"));
}

TEST_F(Engine, ABusyWorkerLeavesTheMainLoopTimeForOtherThings) {
  const auto job = launch([](KorvanVfsJob* self) {
    while (!korvan_vfs_job_cancelled(self))
      _korvan_vfs_job_info_message(self, "busy");
  });
  Source idle;
  on_signal(job, "info-message", [&] {
    // Long enough for the next message to be waiting when this one is done.
    g_usleep(2000);
    // A low-priority idle source runs only when nothing more urgent is ready. If messages kept the
    // loop busy without a gap, the job would never be cancelled and would not end.
    if (!idle.active())
      idle.start_idle(G_PRIORITY_LOW, [&] { korvan_vfs_job_cancel(job); });
  });
  EXPECT_TRUE(run_to_end(job));
  korvan_vfs_job_cancel(job);
}

// Overwrite and replace questions share one remembered answer, skip questions have their own. In
// the first row yes_all settles the first two calls with one question and the last two with
// another, which makes 2. In the last row cancel answers all four calls after 1.
TEST_F(Engine, RemembersAnswersToAllAndAsksNothingOnceCancelled) {
  const auto file = path_of(make_file("file"));
  struct Case {
    Answers given;
    Answers received;
    size_t questions;
  };
  for (const Case& row : {Case{{yes_all}, {yes, yes, yes, yes}, 2},
                          Case{{no_all, retry, yes}, {no, no, retry, yes}, 3},
                          Case{{yes, no, no}, {yes, no, {}, {}}, 4},
                          Case{{cancel}, {cancel, cancel, cancel, cancel}, 1}}) {
    Answers received;
    const Transcript said = finish(launch([&](KorvanVfsJob* self) {
                                     received = {_korvan_vfs_job_ask_overwrite(self, "There"),
                                                 _korvan_vfs_job_ask_replace(self, file, file),
                                                 _korvan_vfs_job_ask_skip(self, "Broken"),
                                                 _korvan_vfs_job_ask_skip(self, "Broken")};
                                   }),
                                   row.given);
    EXPECT_EQ(received, row.received);
    // The transcript keeps replace questions apart from plain ones, so only the sum counts
    // everything that was asked.
    EXPECT_EQ(said.questions.size() + said.replace_questions.size(), row.questions);
    EXPECT_EQ(said.questions.at(0), "There.\n\nDo you want to overwrite it?");
  }
}

TEST_F(Engine, AReplaceQuestionAboutAVanishedFileAnswersItself) {
  const auto file = path_of(make_file("file"));
  const auto gone = path_of("gone");
  Answers received;
  finish(launch([&](KorvanVfsJob* self) {
    received = {_korvan_vfs_job_ask_replace(self, gone, file),
                _korvan_vfs_job_ask_replace(self, file, gone)};
  }));
  // A vanished first path gives no, a vanished second one gives retry, and finish is handed no
  // answers for either.
  EXPECT_THAT(received, ElementsAre(no, retry));
}

TEST_F(Engine, AReplaceQuestionFallsBackOnAPlainOneAndThatOnCancelling) {
  const auto source = path_of(make_file("source", "new"));
  const auto target = path_of(make_file("target", "old"));

  // Nobody listens for questions here, so the conflict cancels the job and the old target stays.
  const auto unheard = korvan_vfs_copy_file(source, target, nullptr);
  ASSERT_TRUE(run_to_end(unheard));
  EXPECT_TRUE(korvan_vfs_job_cancelled(unheard));
  EXPECT_EQ(content_of("target"), "old");

  const auto heard = korvan_vfs_copy_file(source, target, nullptr);
  on_signal(heard, "ask", [](const char* question, int choices) {
    EXPECT_THAT(question, HasSubstr("\"" + in_home("target") + "\" already exists. Would you"));
    EXPECT_EQ(choices, 31);
    return yes;
  });
  // The first handler's yes has to stand; if this later no counted, the target would keep "old".
  on_signal(heard, "ask", [] { return no; });
  ASSERT_TRUE(run_to_end(heard));
  EXPECT_EQ(content_of("target"), "new");
}

// The test runs no loop itself, so the calls into the main loop and all 20 "finished" signals must
// be served before korvan_vfs_shutdown returns.
TEST_F(Engine, ShutdownWaitsForMoreJobsThanThePoolHasThreads) {
  int finished = 0;
  for (int count = 0; count < 20; ++count)
    on_signal(launch([](KorvanVfsJob* self) { _korvan_vfs_job_call(self, [] {}); }).get(),
              "finished", [&] { ++finished; });
  korvan_vfs_shutdown();
  EXPECT_EQ(finished, 20);
  // Starts the engine again for whatever runs after this test in the same process.
  korvan_vfs_init();
}

} // namespace
