// The application's file operations: what to ask first, and which job to launch.
#include "base/kit.h"
#include "model-and-views/application/application-state.h"
#include "model-and-views/model/korvan-file.h"
#include "util/zelk-utils.h"
#include "vfs/io/korvan-vfs-trash.h"
#include "vfs/jobs/korvan-vfs-operations.h"
#include "widgets/kit/pointer.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <algorithm>
#include <cerrno>

namespace {

using Paths = ListView<KorvanVfsPath>;
using PairOperation = Ref<KorvanVfsJob> (*)(Paths sources, Paths targets, GError** error);

constexpr mode_t restored_folder_mode = 0755;

// A function and not a constant, because _() must run after main() has set the text domain.
OperationLook copying() {
  return {"stock_folder-copy", _("Copying files...")};
}

// What leaves the trash gets back the name that it had before.
std::string name_in_new_folder(KorvanVfsPath* source) {
  if (korvan_vfs_path_is_trash(source))
    if (const OptionalText original = _korvan_vfs_trash_get_metadata(
            source, KORVAN_VFS_INFO_METADATA_TRASH_ORIGINAL_PATH, nullptr)) {
      // g_path_get_basename() gives "/" for the root and "." for an empty path, and neither can
      // name a file in the folder. Such results, like a failed lookup, fall back to the name in
      // the path. A file trashed from "/docs/notes.txt" and kept as "notes 1.txt" comes back as
      // "notes.txt".
      std::string name = take_text(g_path_get_basename(original->c_str()));
      if (!is_dot_name(name) && name != "/")
        return name;
    }
  return korvan_vfs_path_get_name(source);
}

// Works the targets out when the starter runs, so a failure is reported through the starter's
// error. The lambda copies only the view and the folder pointer, so the viewed list and the folder
// must outlive its run. For "/a/x" and "/b/y" into "/d" the targets are "/d/x" and "/d/y", in the
// order of the sources.
JobStarter into_folder(PairOperation operation, Paths sources, KorvanVfsPath* folder) {
  return [=](GError** error) -> Ref<KorvanVfsJob> {
    // The root has no name to append to the folder. One root among the sources fails the whole
    // operation before any job exists.
    if (std::ranges::any_of(sources, korvan_vfs_path_is_root)) {
      set_errno_error(error, EINVAL);
      return nullptr;
    }
    RefList<KorvanVfsPath> targets;
    for (KorvanVfsPath* source : sources)
      targets.push_back(korvan_vfs_path_relative(folder, name_in_new_folder(source).c_str()));
    return operation(sources, targets, error);
  };
}

// From the disk, since a path that a listing made would answer from its type hint.
Ref<KorvanVfsInfo> look_at(KorvanVfsPath* path) {
  return korvan_vfs_info_new_for_path_unhinted(path, nullptr);
}

// A lookup that fails for whatever reason counts as absence, since the error is dropped.
bool exists(KorvanVfsPath* path) {
  return look_at(path) != nullptr;
}

bool is_folder(KorvanVfsPath* path) {
  const Ref<KorvanVfsInfo> info = look_at(path);
  return info && info->type == KORVAN_VFS_FILE_TYPE_DIRECTORY;
}

// Of a pair that a move job is given, as it was before the job.
struct Arrival {
  // Whether the source was a folder, which can no longer be read from the disk once it has moved
  // away.
  bool folder;
  // Whether a folder already stood at the target, which tells a merge from a plain arrival.
  bool onto_folder;
};

// A folder that moves onto one that was there merges with it: that folder keeps its own emblems
// and settings, and of what is inside it, what came over brings its own. So does a folder that
// could only move in part.
void carry_metadata(KorvanVfsPath* source, KorvanVfsPath* target, Arrival arrival) {
  if (!korvan_vfs_path_is_local(target))
    return;
  // A complete move leaves no source and an existing target. A file that failed or was skipped
  // still has its source, so its metadata stays there.
  if (!arrival.onto_folder && !exists(source) && exists(target))
    korvan_file_move_metadata(source, target, arrival.folder);
  else if (!arrival.folder)
    return;
  else if (korvan_vfs_path_is_local(source))
    korvan_file_merge_metadata(source, target, [&](std::string_view below) {
      // The empty path is the folder itself, which keeps its own settings. If "a.jpg" went over
      // and "b.jpg" stayed behind, this is true for "a.jpg" and false for "b.jpg".
      return !below.empty() && !exists(_korvan_vfs_path_new_relative(source, below).get()) &&
             exists(_korvan_vfs_path_new_relative(target, below).get());
    });
}

// A file that has arrived takes its emblems and folder settings along. The trash chooses names of
// its own, so what goes there leaves them behind.
Ref<KorvanVfsJob> move_files(Paths sources, Paths targets, GError** error) {
  // Recorded before the job is made, since the job may change the disk as soon as it runs. The
  // loop stops with the shorter list, so every arrival has both a source and a target.
  std::vector<Arrival> arrivals;
  for (auto source = sources.begin(), target = targets.begin();
       source != sources.end() && target != targets.end(); ++source, ++target)
    arrivals.push_back({.folder = is_folder(*source), .onto_folder = is_folder(*target)});
  Ref<KorvanVfsJob> job = korvan_vfs_move_files(sources, targets, error);
  // The handler can run after this function has returned, so it owns references to the paths and
  // not just views. It takes no result from the job; carry_metadata() checks the disk for each
  // pair.
  if (job)
    on_signal(job, "finished",
              [sources = RefList<KorvanVfsPath>(sources), targets = RefList<KorvanVfsPath>(targets),
               arrivals = std::move(arrivals)] {
                auto source = sources.begin();
                auto target = targets.begin();
                for (const Arrival& arrival : arrivals)
                  carry_metadata(*source++, *target++, arrival);
              });
  return job;
}

void launch_unlink(KorvanApplication* application, gpointer parent, OperationLook look,
                   Paths paths) {
  korvan_application_launch(application, parent, look,
                            [=](GError** error) { return korvan_vfs_unlink_files(paths, error); });
}

// The parent of an operation may be destroyed while a question about it is open.
Ref<GObject> hold(gpointer parent) {
  // The cast is unchecked, so a parent has to be a GObject, such as a widget or a screen.
  return share(static_cast<GObject*>(parent));
}

std::string deletion_question(ListView<KorvanFile> files) {
  if (files.has_one())
    return format_text(_("Are you sure that you want to\npermanently delete \"%s\"?"),
                       korvan_file_get_display_name(files.front()));
  const auto count = unsigned(files.count());
  return format_text(
      plural("Are you sure that you want to permanently\ndelete the selected file?",
             "Are you sure that you want to permanently\ndelete the %u selected files?", count),
      count);
}

bool confirm_new_folder(gpointer parent, KorvanVfsPath* folder, KorvanFile* file) {
  const std::string name = korvan_vfs_path_dup_display_name(folder);
  const std::string explanation =
      format_text(_("The folder \"%s\" does not exist anymore, but it is required to restore the "
                    "file \"%s\" from the trash. Do you want to create the folder again?"),
                  name.c_str(), korvan_file_get_display_name(file));
  return korvan_dialogs_confirm(parent,
                                format_text(_("Create the folder \"%s\"?"), name.c_str()).c_str(),
                                explanation.c_str(), _("C_reate Folder"));
}

// Where the file goes back to. Null without an error means that the user has cancelled.
Ref<KorvanVfsPath> prepare_restore(gpointer parent, KorvanFile* file, GError** error) {
  // The reason may name a record that has to be mended by hand.
  Error reason;
  const OptionalText original = _korvan_vfs_trash_get_metadata(
      korvan_file_get_path(file), KORVAN_VFS_INFO_METADATA_TRASH_ORIGINAL_PATH, reason.out());
  if (!original) {
    reason
        .prefix(_("Failed to determine the original path for \"%s\""),
                korvan_file_get_display_name(file))
        .propagate(error);
    return nullptr;
  }

  Ref<KorvanVfsPath> target = korvan_vfs_path_new(original->c_str(), error);
  KorvanVfsPath* folder = target ? korvan_vfs_path_get_parent(target) : nullptr;
  // Either the target is null and the error is set, or the target has no parent folder that could
  // be missing.
  if (!folder)
    return target;
  const std::string folder_name = korvan_vfs_path_dup_string(folder);
  // The tests stop early: the user is asked only when the folder is missing, and it is created
  // only after a yes. A refusal leaves the error unset and a failed creation sets it, which is how
  // korvan_application_restore_files() tells the two apart.
  const bool has_folder = g_file_test(folder_name.c_str(), G_FILE_TEST_IS_DIR) ||
                          (confirm_new_folder(parent, folder, file) &&
                           zelk_mkdirhier(folder_name.c_str(), restored_folder_mode, error));
  return has_folder ? target : nullptr;
}

} // namespace

// The targets are complete paths that pair with the sources by position, so no names are worked
// out here.
void korvan_application_copy_to(KorvanApplication* application, gpointer parent, Paths sources,
                                Paths targets, NewFilesHandler new_files) {
  const auto start = [=](GError** error) { return korvan_vfs_copy_files(sources, targets, error); };
  korvan_application_launch(application, parent, copying(), start, std::move(new_files));
}

void korvan_application_copy_into(KorvanApplication* application, gpointer parent, Paths sources,
                                  KorvanVfsPath* folder, NewFilesHandler new_files) {
  // Names come from name_in_new_folder(), so a copy taken out of the trash also gets its old name.
  korvan_application_launch(application, parent, copying(),
                            into_folder(korvan_vfs_copy_files, sources, folder),
                            std::move(new_files));
}

void korvan_application_link_into(KorvanApplication* application, gpointer parent, Paths sources,
                                  KorvanVfsPath* folder, NewFilesHandler new_files) {
  korvan_application_launch(application, parent, {"stock_link", _("Creating symbolic links...")},
                            into_folder(korvan_vfs_link_files, sources, folder),
                            std::move(new_files));
}

void korvan_application_move_into(KorvanApplication* application, gpointer parent, Paths sources,
                                  KorvanVfsPath* folder, NewFilesHandler new_files) {
  // Only the icon and title depend on the folder. Both cases run move_files().
  const OperationLook look =
      korvan_vfs_path_is_trash(folder)
          ? OperationLook{"gnome-fs-trash-full", _("Moving files into the trash...")}
          : OperationLook{"stock_folder-move", _("Moving files...")};
  korvan_application_launch(application, parent, look, into_folder(move_files, sources, folder),
                            std::move(new_files));
}

void korvan_application_creat(KorvanApplication* application, gpointer parent, Paths paths,
                              NewFilesHandler new_files) {
  const auto start = [=](GError** error) { return korvan_vfs_create_files(paths, error); };
  korvan_application_launch(application, parent, {"stock_new", _("Creating files...")}, start,
                            std::move(new_files));
}

void korvan_application_mkdir(KorvanApplication* application, gpointer parent, Paths paths,
                              NewFilesHandler new_files) {
  const auto start = [=](GError** error) { return korvan_vfs_make_directories(paths, error); };
  korvan_application_launch(application, parent, {"stock_folder", _("Creating directories...")},
                            start, std::move(new_files));
}

void korvan_application_unlink_files(KorvanApplication* application, gpointer parent,
                                     ListView<KorvanFile> files) {
  if (files.empty())
    return;
  const Ref<GObject> held_parent = hold(parent);
  // Owned references, so the paths stay valid for the launch even if the selection changes while
  // the question is open.
  const RefList<KorvanVfsPath> paths = korvan_file_list_to_path_list(files);

  // Shift asks for permanent deletion, and so does a file that is already in the trash: with one
  // such file among three, the question covers all three.
  if (!shift_is_held() && std::ranges::none_of(paths, korvan_vfs_path_is_trash))
    korvan_application_move_into(application, parent, paths, korvan_vfs_path_get_for_trash().get());
  else if (korvan_dialogs_confirm(parent, deletion_question(files).c_str(),
                                  _("If you delete a file, it is permanently lost."),
                                  GTK_STOCK_DELETE))
    launch_unlink(application, parent, {"stock_delete", _("Deleting files...")}, paths);
}

void korvan_application_empty_trash(KorvanApplication* application, gpointer parent) {
  const Ref<GObject> held_parent = hold(parent);
  const Ref<KorvanVfsPath> trash = korvan_vfs_path_get_for_trash();
  // The job is given the trash folder as its one path, not a list of its contents.
  if (korvan_dialogs_confirm(parent, _("Remove all files and folders from the Trash?"),
                             _("If you choose to empty the Trash, all items in it will be "
                               "permanently lost. Please note that you can also delete them "
                               "separately."),
                             _("_Empty Trash")))
    launch_unlink(application, parent, {"gnome-fs-trash-empty", _("Emptying the Trash...")},
                  RefList<KorvanVfsPath>{trash});
}

void korvan_application_restore_files(KorvanApplication* application, gpointer parent,
                                      ListView<KorvanFile> files, NewFilesHandler new_files) {
  const Ref<GObject> held_parent = hold(parent);
  RefList<KorvanVfsPath> sources;
  RefList<KorvanVfsPath> targets;
  // Loops over a copy of the list, because the caller's list may change while a dialog is open.
  for (KorvanFile* file : RefList<KorvanFile>(files)) {
    Error error;
    const Ref<KorvanVfsPath> target = prepare_restore(parent, file, error.out());
    // A cancelled restore has no error and so shows no dialog.
    if (error)
      korvan_dialogs_show_error(parent, error.get(), _("Failed to restore \"%s\""),
                                korvan_file_get_display_name(file));
    // One failure or refusal ends the whole restore. No file has moved by then, since the job
    // starts only after the loop.
    if (!target)
      return;
    sources.push_back(korvan_file_get_path(file));
    targets.push_back(target);
  }

  // The targets are the exact original paths, so into_folder() is not used. The lists are captured
  // by reference, so this must run before the function returns.
  const auto start = [&](GError** error) { return move_files(sources, targets, error); };
  korvan_application_launch(application, parent, {"stock_folder-move", _("Restoring files...")},
                            start, std::move(new_files));
}
