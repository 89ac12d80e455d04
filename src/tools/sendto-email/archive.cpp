/*
 * Gathers the files as symbolic links in a new temporary folder and runs zip there, so that files
 * from different places can all be named relative to one folder. The archive is written next to
 * the links, and a progress dialog waits for zip to end. The folder is kept when there is an
 * archive to hand over, and is deleted after a cancel or a failure. An error is shown to the user
 * before the result is returned, so the caller only has to look at the flag.
 */
#include "tools/sendto-email/archive.h"

#include "base/kit.h"
#include "tools/sendto-email/dialogs.h"
#include "vfs/system/korvan-vfs-exec.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>

namespace {

Archive failure(const Error& error, const std::string& message) {
  show_error(error.get(), message);
  return {.failed = true};
}

// The list must not be empty. One file gives its name without the last extension: "report.pdf"
// becomes "report", while ".profile" stays whole. Several files take the name of the folder that
// holds the first one, or the first file's name if that folder is the root.
std::string archive_stem(ListView<KorvanVfsInfo> files) {
  std::string name = files.front()->display_name;
  if (files.has_one()) {
    const size_t dot = name.rfind('.');
    return dot == 0 ? name : name.substr(0, dot);
  }
  const KorvanVfsPath* parent = korvan_vfs_path_get_parent(files.front()->path);
  return korvan_vfs_path_is_root(parent) ? name : korvan_vfs_path_get_name(parent);
}

// Under the name of a link, zip would add to the user's own file. And a launcher's display name is
// any text that its author likes.
std::string free_archive_path(const std::string& folder, std::string stem) {
  // A slash in the stem would point into a subfolder that does not exist.
  std::ranges::replace(stem, '/', '_');
  std::string path = join_path(folder, stem + ".zip");
  // If "photos.zip" is one of the links, "photos-1.zip" is tried next.
  for (int number = 1; g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK); ++number)
    path = join_path(folder, format_text("%s-%d.zip", stem.c_str(), number));
  return path;
}

bool link_into(const std::string& folder, KorvanVfsPath* path, GError** error) {
  // A link needs a local path, so other schemes are translated first.
  const auto target =
      _korvan_vfs_path_translate_dup_string(path, KORVAN_VFS_PATH_SCHEME_FILE, error);
  const std::string link = join_path(folder, korvan_vfs_path_get_name(path));
  return target && (symlink(target->c_str(), link.c_str()) == 0 || set_errno_error(error, errno));
}

// False without an error after a cancel.
bool run_zip(const std::string& folder, const std::string& archive, ListView<KorvanVfsInfo> files,
             GError** error) {
  // By default zip stores what a link points to, not the link, and -r takes in the contents of
  // folders.
  Strings argv{"zip", "-q", "-r", archive};
  // A bare name could pass for an option, and some of those delete files or run commands.
  for (const KorvanVfsInfo* file : files)
    argv.push_back(join_path(".", korvan_vfs_path_get_name(file->path)));

  GPid zip = 0;
  // Without the do-not-reap flag the child watch in show_progress_of() could not get the exit
  // status.
  if (!korvan_vfs_spawn_async(folder.c_str(), argv, nullptr,
                              GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), &zip,
                              error))
    return false;
  const std::optional<int> status = show_progress_of(zip);
  if (!status)
    kill(zip, SIGQUIT);
  else if (*status != 0)
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_FAILED, _("ZIP command terminated with error %d"),
                *status);
  // An absent status does not equal 0, so a cancel gives false as well.
  return status == 0;
}

Archive compress_in(const std::string& folder, ListView<KorvanVfsInfo> files) {
  Error error;
  for (const KorvanVfsInfo* file : files)
    if (!link_into(folder, file->path, error.out()))
      return failure(
          error, format_text(_("Failed to create symbolic link for \"%s\""), file->display_name));

  // Chosen after all the links exist, because the search for a free name looks at them.
  const std::string path = free_archive_path(folder, archive_stem(files));
  if (run_zip(folder, path, files, error.out()))
    return {.path = path};
  // A cancel: no path, and not marked as failed.
  if (!error)
    return {};
  const int count = static_cast<int>(files.count());
  return failure(
      error, format_text(plural("Failed to compress %d file", "Failed to compress %d files", count),
                         count));
}

} // namespace

Archive compress_files(ListView<KorvanVfsInfo> files) {
  std::string folder = "/tmp/sorbanel-sendto-email.XXXXXX";
  // Replaces the X characters in place, so `folder` holds the real name from here on.
  if (!mkdtemp(folder.data())) {
    Error error;
    set_errno_error(error.out(), errno);
    return failure(error, _("Failed to create temporary directory"));
  }

  Archive archive = compress_in(folder, files);
  // This removes the links themselves, never what they point to.
  if (std::error_code ignored; !archive.path)
    std::filesystem::remove_all(folder, ignored);
  return archive;
}
