// A file's identity and life: the table of paths, destruction, watching and renaming.
#include "base/flat-set.h"
#include "model-and-views/model/file/state.h"
#include "model-and-views/model/korvan-file-monitor.h"

using State = KorvanFile::State;

namespace {

// Set once by class_init() and read by dispose(); it stays 0 until the class has been initialised.
guint destroy_signal;

// The key is read from the file's record, so a file must have its info set before it is inserted,
// looked at or erased here.
struct ByPath {
  static const KorvanVfsPath* key(const KorvanFile* file) { return file->state->path(); }
  static size_t hash(const KorvanVfsPath* path) { return PathHash{}(path); }
  static bool equal(const KorvanVfsPath* a, const KorvanVfsPath* b) {
    return korvan_vfs_path_equal(a, b);
  }
};

// Holds no reference on the files. A file's path changes only while it is out of the table.
FlatSet<KorvanFile, ByPath>& file_table() {
  // Made on the heap and never freed, so files that are disposed of while the program exits still
  // find a live table to leave.
  static auto& table = *new FlatSet<KorvanFile, ByPath>;
  return table;
}

// Two guesses match whatever they say, yet the later listing knows the kind better.
bool tells_news(const KorvanVfsInfo* fresh, const KorvanVfsInfo* known) {
  // With two guesses only the type counts: a known regular file listed as a directory is news, but
  // a guess of symlink never displaces another guess. Once either record is more than a guess, the
  // full comparison below decides.
  if (fresh->is_guess && known->is_guess)
    return fresh->type != known->type && fresh->type != KORVAN_VFS_FILE_TYPE_SYMLINK;
  return !korvan_vfs_info_matches(fresh, known);
}

} // namespace

void State::class_init(Class* klass) {
  install_properties<State>(klass,
                            {{g_param_spec_string("string-representation", "String Representation",
                                                  "String representation of this object instance",
                                                  nullptr, param_readable),
                              korvan_file_dup_uri, nullptr}});
  destroy_signal =
      g_signal_new("destroy", G_TYPE_FROM_CLASS(klass),
                   GSignalFlags(G_SIGNAL_RUN_CLEANUP | G_SIGNAL_NO_RECURSE | G_SIGNAL_NO_HOOKS), 0,
                   nullptr, nullptr, g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, 0);
}

// GObject can run this more than once, first through g_object_run_dispose() and again when the
// last reference goes, so each step must bear repetition. A file that was never destroyed
// explicitly also comes through here, and has to leave the table because the table would otherwise
// keep a dangling pointer.
void State::dispose() {
  leave_table();
  if (watch)
    watch->handle.stop();
  // While the flag is up, a handler of "destroy" that calls korvan_file_destroy() on this file
  // returns at once instead of disposing of it again.
  in_destruction = true;
  emit(self, destroy_signal);
  in_destruction = false;
}

void State::enter_table() {
  file_table().insert(self);
}

// The path of a destroyed file may belong to a new one by now.
void State::leave_table() {
  file_table().erase(self);
}

// Needs an existing watch. The path is read once, at the call, so a renamed file has to call this
// again; the new handle then takes the place of the old one.
void State::start_watching() {
  watch->handle =
      MonitorWatch::file(path(), [this](KorvanVfsMonitorEvent event, KorvanVfsPath* at) {
        // Events that name another path are ignored.
        if (!korvan_vfs_path_equal(at, path()))
          return;
        // Destroying the file leads to dispose(), which stops this handle from inside its own
        // callback. Any event other than a deletion counts as a reason to reload.
        if (event == KORVAN_VFS_MONITOR_EVENT_DELETED)
          korvan_file_destroy(self);
        else
          korvan_file_reload(self);
      });
}

GType korvan_file_get_type() {
  static const GType type = register_type<KorvanFile>(
      "KorvanFile", G_TYPE_OBJECT, {{korvanx_file_info_get_type(), korvan_file_info_iface_init}});
  return type;
}

// Returns a borrowed pointer, or null if no live file has the path. Callers that keep the file
// must take their own reference.
KorvanFile* korvan_file_cache_lookup(KorvanVfsPath* path) {
  g_return_val_if_fail(path != nullptr, nullptr);
  return file_table().find(path);
}

// Keeps to one KorvanFile for each path: a known file is reused, and its record is replaced, with
// the "changed" signal, only if the new one tells something new.
Ref<KorvanFile> korvan_file_get_for_info(KorvanVfsInfo* info) {
  g_return_val_if_fail(info != nullptr, nullptr);
  Ref<KorvanFile> file = share(korvan_file_cache_lookup(info->path));
  if (!file) {
    file = adopt(new_object<KorvanFile>(korvan_file_get_type()));
    // The record goes in before enter_table(), which hashes the path found in it.
    file->state->info = share(info);
    file->state->enter_table();
  } else if (tells_news(info, file->state->info)) {
    file->state->change_info(share(info));
  }
  return file;
}

// A known file comes back with the record it has, without a new one being loaded. Otherwise a
// failed load gives null, with the reason left to the error argument.
Ref<KorvanFile> korvan_file_get_for_path(KorvanVfsPath* path, GError** error) {
  g_return_val_if_fail(path != nullptr, nullptr);
  if (KorvanFile* file = korvan_file_cache_lookup(path))
    return share(file);
  const Ref<KorvanVfsInfo> info = korvan_vfs_info_new_for_path_unhinted(path, error);
  return info ? korvan_file_get_for_info(info) : nullptr;
}

Ref<KorvanFile> korvan_file_get_for_uri(const char* uri, GError** error) {
  g_return_val_if_fail(uri != nullptr, nullptr);
  const Ref<KorvanVfsPath> path = korvan_vfs_path_new(uri, error);
  return path ? korvan_file_get_for_path(path, error) : nullptr;
}

// Null always comes with a reason: the root has no parent path and gets G_FILE_ERROR_NOENT, while
// other failures are those of korvan_file_get_for_path().
Ref<KorvanFile> korvan_file_get_parent(KorvanFile* file, GError** error) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  if (KorvanVfsPath* parent = korvan_vfs_path_get_parent(file->state->path()))
    return korvan_file_get_for_path(parent, error);
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_NOENT, _("The root folder has no parent"));
  return nullptr;
}

RefList<KorvanVfsPath> korvan_file_list_to_path_list(ListView<KorvanFile> files) {
  RefList<KorvanVfsPath> paths;
  for (KorvanFile* file : files)
    paths.push_back(korvan_file_get_path(file));
  return paths;
}

void korvan_file_changed(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  korvanx_file_info_changed(KORVANX_FILE_INFO(file));
}

void korvan_file_destroy(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  // Sets the flag and tests its old value in one step, so a nested call ends here.
  if (std::exchange(file->state->in_destruction, true))
    return;
  // Handlers may drop the last outside reference, and the file is still needed until the disposal
  // has returned.
  const Ref<KorvanFile> alive = share(file);
  // Out of the table before anyone is told, so that a listener who asks for the same path gets a
  // new file and not the dying one.
  file->state->leave_table();
  korvan_file_monitor_file_destroyed(file);
  g_object_run_dispose(file);
}

// Calls are counted, and each needs its own korvan_file_unwatch().
void korvan_file_watch(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  State& state = *file->state;
  if (!state.watch)
    state.watch = std::make_unique<State::Watch>();
  // A watch can exist with an idle handle, since dispose() stops the handle but keeps the count.
  if (!state.watch->handle.active())
    state.start_watching();
  ++state.watch->count;
}

void korvan_file_unwatch(KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_FILE(file));
  g_return_if_fail(file->state->watch != nullptr);
  // After two calls to watch, the first unwatch leaves a count of 1 and the second frees the count
  // and the handle together. A further call is then refused by the check above.
  if (--file->state->watch->count == 0)
    file->state->watch.reset();
}

namespace {

// The common end of both renames. A null record means that the rename failed; nothing is touched
// then, and the caller's error already holds the reason.
bool take_new_name(KorvanFile* file, Ref<KorvanVfsInfo> renamed) {
  if (!renamed)
    return false;

  // The name was free, so a file that still claims it has not yet heard of its deletion.
  KorvanFile* outdated = korvan_file_cache_lookup(renamed->path);
  // Renaming a file to the name it already has finds the file itself, which must survive.
  if (outdated && outdated != file)
    korvan_file_destroy(outdated);

  State& state = *file->state;
  // Moved first, while path() still gives the old name.
  korvan_metafile_move(state.metadata(), state.path(), renamed->path,
                       renamed->type == KORVAN_VFS_FILE_TYPE_DIRECTORY);
  // The order matters: erasing after the record is swapped would search under the new path and
  // leave the old entry behind.
  state.leave_table();
  state.info = std::move(renamed);
  state.enter_table();
  // The count of watchers is kept; only the handle is renewed, for the new path.
  if (state.watch)
    state.start_watching();
  korvanx_file_info_renamed(KORVANX_FILE_INFO(file));
  korvan_file_changed(file);
  return true;
}

} // namespace

bool korvan_file_rename(KorvanFile* file, const char* name, GError** error) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  // The signals sent at the end of the rename may release the caller's reference.
  const Ref<KorvanFile> alive = share(file);
  return take_new_name(file, korvan_vfs_info_rename(korvan_file_ensure_info(file), name, error));
}

bool korvan_file_rename_filename(KorvanFile* file, const char* filename, GError** error) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);
  const Ref<KorvanFile> alive = share(file);
  return take_new_name(
      file, korvan_vfs_info_rename_filename(korvan_file_ensure_info(file), filename, error));
}
