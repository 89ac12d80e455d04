// What may be dropped on a file, and what the drop should do.
#include "model-and-views/model/korvan-file.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Decides which drag actions a file accepts and which one to suggest. A writable folder takes
// files in, an executable takes them as its arguments, and anything else refuses. The actions that
// suit the target are cut down to those that the drag source offers, and the suggestion is then
// picked from what remains. This value, with no bit set, stands for a refusal throughout.
constexpr GdkDragAction no_action{};

// The question comes with every motion of the pointer, so a long list is judged by its start.
std::vector<KorvanVfsPath*> sample_of(ListView<KorvanVfsPath> paths) {
  constexpr size_t sample_size = 100;
  std::vector<KorvanVfsPath*> sample;
  for (auto path = paths.begin(); path != paths.end() && sample.size() < sample_size; ++path)
    sample.push_back(*path);
  return sample;
}

// True for a drop of a folder on itself, of /a/b on /a where it already lies, and of trash on
// trash. The root has no parent, hence the null check.
bool is_pointless(const KorvanVfsPath* path, const KorvanVfsPath* directory) {
  const KorvanVfsPath* parent = korvan_vfs_path_get_parent(path);
  return korvan_vfs_path_equal(path, directory) ||
         (parent && korvan_vfs_path_equal(parent, directory)) ||
         (korvan_vfs_path_is_trash(path) && korvan_vfs_path_is_trash(directory));
}

// The user's own files are moved within a file system, and so is whatever leaves the trash.
bool calls_for_move(const std::vector<KorvanVfsPath*>& paths, KorvanFile* directory) {
  const dev_t device = korvan_file_ensure_status(directory)->device;
  for (KorvanVfsPath* path : paths) {
    if (korvan_vfs_path_is_trash(path))
      return true;
    // Only the cache is asked. A file that is not in it counts as foreign, so the drop stays a
    // copy.
    KorvanFile* file = korvan_file_cache_lookup(path);
    const KorvanVfsInfo* info = file ? korvan_file_ensure_status(file) : nullptr;
    if (!info || info->device != device || info->uid != geteuid())
      return false;
  }
  // Would hold for an empty list too, but korvan_file_accepts_drop() has turned that away.
  return true;
}

GdkDragAction directory_actions(KorvanFile* directory, const std::vector<KorvanVfsPath*>& paths) {
  const KorvanVfsPath* target = korvan_file_get_path(directory);
  // A single pointless path refuses the whole drop.
  if (std::ranges::any_of(paths, [=](KorvanVfsPath* path) { return is_pointless(path, target); }))
    return no_action;
  if (korvan_file_is_trashed(directory))
    return GDK_ACTION_MOVE | GDK_ACTION_ASK;
  return GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK | GDK_ACTION_ASK;
}

// A program that slips a few pixels under the pointer must not be run on itself.
GdkDragAction program_actions(KorvanFile* file, ListView<KorvanVfsPath> paths) {
  const KorvanVfsPath* program = korvan_file_get_path(file);
  const auto is_program = [=](KorvanVfsPath* path) { return korvan_vfs_path_equal(path, program); };
  // Tested first, so that a long list is walked only for a real program. The list is the full one
  // here, since the program may lie beyond the sample.
  if (!korvan_file_is_executable(file) || std::any_of(paths.begin(), paths.end(), is_program))
    return no_action;
  return GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK | GDK_ACTION_PRIVATE;
}

// With copy and link allowed and move preferred, the loop passes over move and ask and returns
// copy. The private action is left for when none of the others is allowed.
GdkDragAction suggestion(GdkDragAction allowed, GdkDragAction preferred) {
  for (const GdkDragAction action :
       {preferred, GDK_ACTION_ASK, GDK_ACTION_COPY, GDK_ACTION_LINK, GDK_ACTION_MOVE})
    if (allowed & action)
      return action;
  return GDK_ACTION_PRIVATE;
}

} // namespace

GdkDragAction korvan_file_accepts_drop(KorvanFile* file, ListView<KorvanVfsPath> paths,
                                       GdkDragContext* context, GdkDragAction* suggested) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), no_action);
  g_return_val_if_fail(GDK_IS_DRAG_CONTEXT(context), no_action);
  if (paths.empty())
    return no_action;

  const std::vector<KorvanVfsPath*> sample = sample_of(paths);
  // A folder that is not writable goes on to program_actions(), which refuses it because it is no
  // regular file.
  const bool into_directory = korvan_file_is_directory(file) && korvan_file_is_writable(file);
  const GdkDragAction allowed =
      gdk_drag_context_get_actions(context) &
      (into_directory ? directory_actions(file, sample) : program_actions(file, paths));

  // When nothing is allowed, *suggested stays as it was, and a caller may pass null if it does not
  // care.
  if (allowed && suggested) {
    GdkDragAction preferred = gdk_drag_context_get_suggested_action(context);
    // Only a suggested copy is turned into a move; a link or a question that the drag context
    // suggests is kept.
    if (into_directory && preferred == GDK_ACTION_COPY && (allowed & GDK_ACTION_MOVE) &&
        calls_for_move(sample, file))
      preferred = GDK_ACTION_MOVE;
    *suggested = suggestion(allowed, preferred);
  }
  return allowed;
}
