/*
 * Turns what a worker has to say into signals emitted in the GUI thread. Messages and percentages
 * are posted to the job's State and return at once, while errors, lists and questions go through
 * _korvan_vfs_job_emit and hold the worker until the handlers have run. settle_overwrite and
 * _korvan_vfs_job_ask_skip answer from the State where they can, and otherwise ask through
 * put_question. The remembered answers and the path counters have no lock, so what touches them
 * belongs in the job's worker.
 */
#include "base/kit.h"
#include "vfs/jobs/job-state.h"
#include "vfs/korvan-vfs.h"
#include "vfs/monitor/korvan-vfs-monitor.h"

#include <algorithm>

namespace {

using State = KorvanVfsJob::State;

constexpr KorvanVfsJobResponse skip_choices =
    KORVAN_VFS_JOB_RESPONSE_YES | KORVAN_VFS_JOB_RESPONSE_YES_ALL | KORVAN_VFS_JOB_RESPONSE_CANCEL |
    KORVAN_VFS_JOB_RESPONSE_RETRY;

constexpr size_t paths_per_percent_report = 8;

// The answer lives on the worker's stack while the GUI thread writes to it, so this must use the
// emission that waits.
KorvanVfsJobResponse put_question(KorvanVfsJob* job, guint signal, const auto&... arguments) {
  KorvanVfsJobResponse answer{};
  _korvan_vfs_job_emit(job, signal, arguments..., &answer);
  if (answer == KORVAN_VFS_JOB_RESPONSE_CANCEL)
    korvan_vfs_job_cancel(job);
  return answer;
}

KorvanVfsJobResponse ask(KorvanVfsJob* job, const char* message, const char* question,
                         KorvanVfsJobResponse choices) {
  return put_question(job, State::signals.ask, format_text("%s.\n\n%s", message, question),
                      choices);
}

// The overwrite and the replace question share their answers "to all".
KorvanVfsJobResponse settle_overwrite(KorvanVfsJob* job, const auto& ask_user) {
  State& state = *job->state;
  if (state.cancelled)
    return KORVAN_VFS_JOB_RESPONSE_CANCEL;
  if (state.overwrite_answer)
    return *state.overwrite_answer;

  // A retry, or a plain yes or no, is returned but not stored, so the next conflict asks again.
  const KorvanVfsJobResponse answer = ask_user();
  if (answer == KORVAN_VFS_JOB_RESPONSE_YES_ALL)
    state.overwrite_answer = KORVAN_VFS_JOB_RESPONSE_YES;
  else if (answer == KORVAN_VFS_JOB_RESPONSE_NO_ALL)
    state.overwrite_answer = KORVAN_VFS_JOB_RESPONSE_NO;
  return state.overwrite_answer.value_or(answer);
}

} // namespace

void _korvan_vfs_job_info_message(KorvanVfsJob* job, std::string message) {
  const guint signal = State::signals.info_message;
  // The message is captured by value, as the GUI thread emits it after this call has returned.
  job->state->post({signal, [=, message = std::move(message)] { emit(job, signal, message); }});
}

void _korvan_vfs_job_percent(KorvanVfsJob* job, double percent) {
  const guint signal = State::signals.percent;
  job->state->post({signal, [=] { emit(job, signal, std::clamp(percent, 0.0, 100.0)); }});
}

void _korvan_vfs_job_set_total_paths(KorvanVfsJob* job, ListView<KorvanVfsPath> paths) {
  _korvan_vfs_job_set_total_paths(job, paths.count());
}

void _korvan_vfs_job_set_total_paths(KorvanVfsJob* job, size_t count) {
  job->state->total_paths = count;
  job->state->processed_paths = 0;
}

void _korvan_vfs_job_process_path(KorvanVfsJob* job, KorvanVfsPath* path) {
  _korvan_vfs_job_info_message(job, korvan_vfs_path_dup_display_name(path));

  const size_t total = job->state->total_paths;
  const size_t index = job->state->processed_paths++;
  // The index counts the paths before this one: of 20 paths, those at 0, 8 and 16 report 0, 40 and
  // 80 percent. A total of zero reports nothing, which also rules out a division by it.
  if (total > 0 && index % paths_per_percent_report == 0)
    _korvan_vfs_job_percent(job, 100.0 * double(index) / double(total));
}

void _korvan_vfs_job_error(KorvanVfsJob* job, const Error& error) {
  if (!(error.matches(G_FILE_ERROR_INTR) && job->state->cancelled))
    _korvan_vfs_job_emit(job, State::signals.error, error);
}

bool _korvan_vfs_job_infos_ready(KorvanVfsJob* job, GList* infos) {
  gboolean taken = FALSE;
  _korvan_vfs_job_emit(job, State::signals.infos_ready, infos, &taken);
  return taken;
}

void _korvan_vfs_job_new_files(KorvanVfsJob* job, ListView<KorvanVfsPath> paths) {
  if (paths.empty())
    return;
  korvan_vfs_monitor_wait(_korvan_vfs_monitor());
  _korvan_vfs_job_emit(job, State::signals.new_files, paths);
}

KorvanVfsJobResponse _korvan_vfs_job_ask_overwrite(KorvanVfsJob* job, const char* message) {
  return settle_overwrite(
      job, [&] { return ask(job, message, _("Do you want to overwrite it?"), overwrite_choices); });
}

KorvanVfsJobResponse _korvan_vfs_job_ask_replace(KorvanVfsJob* job, KorvanVfsPath* source,
                                                 KorvanVfsPath* target) {
  return settle_overwrite(job, [&] {
    Error error;
    const Ref<KorvanVfsInfo> source_info = korvan_vfs_info_new_for_path(source, error.out());
    // The target is looked up only once the source was found, so the error is about one of them
    // and source_info tells which.
    const Ref<KorvanVfsInfo> target_info =
        source_info ? korvan_vfs_info_new_for_path(target, error.out()) : nullptr;
    if (target_info)
      return put_question(job, State::signals.ask_replace, source_info, target_info);
    if (error.matches(G_FILE_ERROR_NOENT))
      return source_info ? KORVAN_VFS_JOB_RESPONSE_RETRY : KORVAN_VFS_JOB_RESPONSE_NO;

    // A file that cannot be looked at has not vanished, and must not be passed over in silence.
    error.prefix(_("Failed to determine file info for \"%s\""),
                 korvan_vfs_path_dup_display_name(source_info ? target : source).c_str());
    // Only a retry is passed on. Yes to skipping means not to replace, so it becomes No, and so
    // does Cancel, by which time the job is cancelled anyway.
    const KorvanVfsJobResponse skip = _korvan_vfs_job_ask_skip(job, error.message());
    return skip == KORVAN_VFS_JOB_RESPONSE_RETRY ? skip : KORVAN_VFS_JOB_RESPONSE_NO;
  });
}

KorvanVfsJobResponse _korvan_vfs_job_ask_skip(KorvanVfsJob* job, const char* message) {
  State& state = *job->state;
  if (state.cancelled)
    return KORVAN_VFS_JOB_RESPONSE_CANCEL;
  if (state.skip_all)
    return KORVAN_VFS_JOB_RESPONSE_YES;

  const KorvanVfsJobResponse answer = ask(job, message, _("Do you want to skip it?"), skip_choices);
  state.skip_all = answer == KORVAN_VFS_JOB_RESPONSE_YES_ALL;
  // The mask drops what was not offered: a lone No becomes 0, which is no retry.
  return state.skip_all ? KORVAN_VFS_JOB_RESPONSE_YES : answer & skip_choices;
}

void _korvan_vfs_job_try(KorvanVfsJob* job, const std::function<bool(GError**)>& step) {
  Error error;
  // A skip, a remembered skip and a cancelled job all end the loop without success, and the caller
  // is not told.
  while (!step(error.out()) &&
         _korvan_vfs_job_ask_skip(job, error.message()) == KORVAN_VFS_JOB_RESPONSE_RETRY) {
  }
}
