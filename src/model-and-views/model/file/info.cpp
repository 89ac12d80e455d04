// A file's record: loading it as far as a question needs, and replacing it when the file changes.
#include "model-and-views/model/file/state.h"
#include "model-and-views/model/korvan-file-monitor.h"

#include <cstring>
#include <tuple>

using State = KorvanFile::State;

namespace {

// The target of a dangling link may appear at any time, and no watch would tell.
constexpr guint32 link_lifetime_tenths = 9;

guint32 now_in_tenths() {
  return guint32(g_get_monotonic_time() / (G_TIME_SPAN_SECOND / 10));
}

bool is_of_open_kind(const KorvanVfsInfo* info) {
  return info->type == KORVAN_VFS_FILE_TYPE_UNKNOWN || info->type == KORVAN_VFS_FILE_TYPE_SYMLINK;
}

// Which state of which file a record describes. A file that another program renames over this
// one, or rewrites in place, in the same second and to the same size, differs in its inode or in
// the nanoseconds of its times. Without the access time, which our own reading may have moved.
auto status_of(const KorvanVfsInfo* info) {
  return std::tuple(info->type, info->mode, info->uid, info->gid, info->size, info->device,
                    info->inode, info->mtime, info->mtime_nsec, info->ctime, info->ctime_nsec);
}

Ref<KorvanVfsInfo> read_info(KorvanVfsPath* path, bool full) {
  return full ? korvan_vfs_info_new_for_path(path, nullptr)
              : korvan_vfs_info_new_for_path_unhinted(path, nullptr);
}

// Other threads may hold the record, so the kind is set in a copy.
void guess_kind(State& state, KorvanVfsFileType type) {
  Ref<KorvanVfsInfo> guess = korvan_vfs_info_copy(state.info);
  guess->type = type;
  guess->flags = guess->flags | _KORVAN_VFS_FILE_FLAGS_QUICK;
  guess->is_guess = true;
  state.info = std::move(guess);
}

} // namespace

bool State::is_stale() const {
  return korvan_vfs_info_is_quick(info) || (info->type == KORVAN_VFS_FILE_TYPE_SYMLINK &&
                                            now_in_tenths() - stamp > link_lifetime_tenths);
}

void State::improve_info(Ref<KorvanVfsInfo> better) {
  // Only a link's record goes stale with time, and any new record sets the time afresh. So a
  // pass over a large selection reads the clock, and writes to each file, only for the links.
  if (better || info->type == KORVAN_VFS_FILE_TYPE_SYMLINK)
    stamp = now_in_tenths();
  if (!better)
    return;
  // What the rows are sorted and drawn by.
  if (better->type != info->type || better->mime_info != info->mime_info ||
      std::strcmp(better->display_name, info->display_name) != 0)
    korvan_file_monitor_file_resolved(self);
  info = std::move(better);
}

void State::change_info(Ref<KorvanVfsInfo> changed) {
  if (changed->mtime != info->mtime || changed->size != info->size)
    g_object_set_data(self, image_metadata_key, nullptr);
  stamp = now_in_tenths();
  info = std::move(changed);
  korvan_file_changed(self);
}

KorvanVfsInfo* korvan_file_get_info(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  return file->state->info;
}

KorvanVfsInfo* korvan_file_ensure_status(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  State& state = *file->state;
  if (state.info->is_guess && !korvan_file_needs_full_info(file))
    state.improve_info(read_info(state.path(), false));
  return korvan_file_needs_full_info(file) ? korvan_file_ensure_info(file) : state.info.get();
}

KorvanVfsInfo* korvan_file_ensure_info(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  State& state = *file->state;
  state.improve_info(state.is_stale() ? read_info(state.path(), true) : nullptr);
  return state.info;
}

bool korvan_file_take_full_info(KorvanFile* file, const KorvanVfsInfo* known,
                                Ref<KorvanVfsInfo> full) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  g_return_val_if_fail(full && !korvan_vfs_info_is_quick(full), false);
  State& state = *file->state;
  // The record that the reading began from is still the file's: nothing has told of a change
  // since. Else a quick record has been read meanwhile, and the reading is taken only for the same
  // state, to the nanosecond. Of another state it is older, or newer, and then the change is still
  // to be reported and the file asked about again.
  const bool is_current =
      state.info.get() == known || (korvan_vfs_info_is_quick(state.info) && !state.info->is_guess &&
                                    status_of(state.info) == status_of(full));
  if (is_current)
    state.improve_info(std::move(full));
  return is_current;
}

bool korvan_file_info_is_stale(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  return file->state->is_stale();
}

bool korvan_file_needs_full_info(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  const State& state = *file->state;
  return state.is_stale() &&
         (is_of_open_kind(state.info) || korvan_vfs_info_is_launcher(state.info));
}

void korvan_file_invalidate_info(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  guess_kind(*file->state, KORVAN_VFS_FILE_TYPE_UNKNOWN);
}

void korvan_file_assume_directory(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  if (is_of_open_kind(file->state->info))
    guess_kind(*file->state, KORVAN_VFS_FILE_TYPE_DIRECTORY);
}

KorvanVfsFileType korvan_file_get_kind(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), KORVAN_VFS_FILE_TYPE_UNKNOWN);
  const KorvanVfsInfo* info = file->state->info;
  return (is_of_open_kind(info) ? korvan_file_ensure_info(file) : info)->type;
}

void korvan_file_reload(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  // A quick record in place of a full one would cost a launcher its title, and a link its kind.
  State& state = *file->state;
  if (Ref<KorvanVfsInfo> fresh = read_info(state.path(), !korvan_vfs_info_is_quick(state.info)))
    state.change_info(std::move(fresh));
  else
    korvan_file_destroy(file);
}

void korvan_file_refresh(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  const KorvanVfsInfo* known = file->state->info;
  if (known->is_guess)
    return;
  const bool describes_target =
      !korvan_vfs_info_is_quick(known) && (known->flags & KORVAN_VFS_FILE_FLAGS_SYMLINK);
  const Ref<KorvanVfsInfo> fresh = read_info(known->path, describes_target);
  if (!fresh || status_of(fresh) != status_of(known))
    korvan_file_reload(file);
}
