#include "model-and-views/model/korvan-folder.h"

#include "base/kit.h"
#include "model-and-views/model/file-set.h"
#include "model-and-views/model/korvan-file-monitor.h"
#include "model-and-views/model/time-slice.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/monitor/monitor-watch.h"

#include <algorithm>

namespace {

constexpr const char* folder_key = "korvan-folder";

struct {
  guint error;
  guint files_added;
  guint files_removed;
} signals;

using Files = std::vector<Ref<KorvanFile>>;

// A directory that cannot be read shows as empty, and the error says why.
Files list_files(KorvanFile* directory, Error& error) {
  const Ref<KorvanVfsPath> path = share(korvan_file_get_path(directory));
  Files files;
  if (const auto infos = korvan_vfs_io_listdir_fast(path, error.out())) {
    files.reserve(infos->size());
    for (const Ref<KorvanVfsInfo>& info : *infos)
      files.push_back(korvan_file_get_for_info(info));
  }
  return files;
}

} // namespace

struct KorvanFolder::State : StateOf<KorvanFolder> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {{g_param_spec_boolean("loading", "loading", "loading", false, param_readable),
                 korvan_folder_get_loading, nullptr}});
    const GType type = G_TYPE_FROM_CLASS(klass);
    signals.error = new_signal(type, "error", G_TYPE_POINTER);
    signals.files_added = new_signal(type, "files-added", G_TYPE_POINTER);
    signals.files_removed = new_signal(type, "files-removed", G_TYPE_POINTER);
  }

  void open(KorvanFile* file) {
    directory = share(file);
    g_object_set_data(directory, folder_key, self);
    on_files += connect_signal(file_monitor, "file-changed", [this](KorvanFile* changed) {
      if (directory == changed)
        load();
    });
    on_files += connect_signal(file_monitor, "file-destroyed",
                               [this](KorvanFile* destroyed) { file_destroyed(destroyed); });
    load();
  }

  void dispose() {
    on_files.clear();
    watch.stop();
    refreshing.stop();
    if (directory && attached_data<KorvanFolder>(directory, folder_key) == self)
      g_object_set_data(directory, folder_key, nullptr);
  }

  void load() {
    const Ref<KorvanFolder> alive = share(self);
    // Watching comes first, so that nothing falls between the listing and the first event.
    watch_directory();
    Files listed = list_files(directory, error);
    if (files.size() == 0) {
      std::ranges::reverse(listed);
      files.reserve(listed.size());
      add(listed);
    } else {
      add(listed);
      remove_all_but(listed);
    }
    refresh(std::move(listed));
    if (error)
      emit(self, signals.error, error.get());
    notify("loading");
  }

  // A watch that works is kept, along with the events that wait for it. That of a directory which
  // shows as empty may have failed.
  void watch_directory() {
    KorvanVfsPath* path = korvan_file_get_path(directory);
    if (files.size() > 0 && korvan_vfs_path_equal(watched_path, path))
      return;
    watched_path = share(path);
    watch = MonitorWatch::directory(
        path, [this](KorvanVfsMonitorEvent event, KorvanVfsPath* at) { handle(event, at); });
  }

  void add(const Files& candidates) {
    // A folder's first listing is read as it is made, before anybody can listen, and a list of all
    // its files would only take up memory.
    const bool heard = g_signal_has_handler_pending(self, signals.files_added, 0, false);
    ShallowList<KorvanFile> added;
    for (KorvanFile* file : candidates)
      if (files.push_front(file) && heard)
        added.adopt_front(file);
    if (!added.empty())
      emit(self, signals.files_added, added);
  }

  void remove_all_but(const Files& listed) {
    std::vector<KorvanFile*> staying(listed.begin(), listed.end());
    std::ranges::sort(staying);
    RefList<KorvanFile> gone;
    for (KorvanFile* file : files)
      if (!std::ranges::binary_search(staying, file))
        gone.push_back(file);
    remove(gone);
  }

  void remove(const RefList<KorvanFile>& gone) {
    for (KorvanFile* file : gone)
      files.take(file);
    if (!gone.empty())
      emit(self, signals.files_removed, gone);
  }

  // A listing tells nothing of sizes and times, so whatever is known of them is checked anew.
  // That goes for a first listing too, whose files others may have held for long.
  void refresh(Files listed) {
    std::erase_if(listed, [](KorvanFile* file) { return korvan_file_get_info(file)->is_guess; });
    // A first listing leaves nothing here, and the room of all its files would stay taken.
    listed.shrink_to_fit();
    unrefreshed = std::move(listed);
    if (refresh_some())
      refreshing.start_idle(G_PRIORITY_LOW, [this] { return refresh_some(); });
  }

  // True when there is more to do.
  bool refresh_some() {
    const Ref<KorvanFolder> alive = share(self);
    for (TimeSlice slice; !unrefreshed.empty() && slice.has_room();) {
      const Ref<KorvanFile> file = std::move(unrefreshed.back());
      unrefreshed.pop_back();
      if (files.contains(file))
        korvan_file_refresh(file);
    }
    return !unrefreshed.empty();
  }

  void handle(KorvanVfsMonitorEvent event, KorvanVfsPath* path) {
    const Ref<KorvanFolder> alive = share(self);
    const Ref<KorvanFile> known = korvan_vfs_path_equal(path, watched_path)
                                      ? directory
                                      : share(korvan_file_cache_lookup(path));
    if (event == KORVAN_VFS_MONITOR_EVENT_DELETED) {
      if (known)
        korvan_file_destroy(known);
      return;
    }

    if (known)
      korvan_file_reload(known);
    if (known != directory)
      if (const Ref<KorvanFile> file = korvan_file_get_for_path(path))
        add({file});
  }

  void file_destroyed(KorvanFile* file) {
    if (directory == file)
      gtk_object_destroy(self);
    else if (files.contains(file))
      share(self)->state->remove({file});
  }

  Ref<KorvanFile> directory;
  FileSet files;
  // Why the last listing failed.
  Error error;
  Files unrefreshed;
  Source refreshing;
  Ref<KorvanVfsPath> watched_path;
  MonitorWatch watch;
  Ref<KorvanFileMonitor> file_monitor = korvan_file_monitor_get_default();
  Connections on_files;
};

GType korvan_folder_get_type() {
  static const GType type = register_type<KorvanFolder>("KorvanFolder", GTK_TYPE_OBJECT);
  return type;
}

Ref<KorvanFolder> korvan_folder_get_for_file(KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  if (auto* attached = attached_data<KorvanFolder>(file, folder_key))
    return share(attached);
  Ref<KorvanFolder> folder = sink(new_object<KorvanFolder>(korvan_folder_get_type()));
  folder->state->open(file);
  return folder;
}

KorvanFile* korvan_folder_get_corresponding_file(KorvanFolder* folder) {
  g_return_val_if_fail(KORVAN_IS_FOLDER(folder), nullptr);
  return folder->state->directory;
}

const FileSet& korvan_folder_get_files(KorvanFolder* folder) {
  static const FileSet none;
  g_return_val_if_fail(KORVAN_IS_FOLDER(folder), none);
  return folder->state->files;
}

const GError* korvan_folder_get_error(KorvanFolder* folder) {
  g_return_val_if_fail(KORVAN_IS_FOLDER(folder), nullptr);
  return folder->state->error.get();
}

// A listing is over before anybody can ask.
bool korvan_folder_get_loading(KorvanFolder* folder) {
  g_return_val_if_fail(KORVAN_IS_FOLDER(folder), false);
  return false;
}

void korvan_folder_reload(KorvanFolder* folder) {
  g_return_if_fail(KORVAN_IS_FOLDER(folder));
  folder->state->load();
}
