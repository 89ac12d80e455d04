#include "vfs/io/file-identity.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-trash-ops.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int max_link_depth = 40;

enum class Links { kept, followed };

std::string folder_of(const std::string& file) {
  return take_text(g_path_get_dirname(file.c_str()));
}

// Looks files up, and remembers a failure other than that there is no such file.
class Inspector {
public:
  std::string file_of(KorvanVfsPath* path) {
    return _korvan_vfs_io_real_file(path, nullptr).value_or("");
  }

  std::optional<struct stat> look_at(const std::string& file, Links links) {
    struct stat status {};
    if ((links == Links::followed ? stat : lstat)(file.c_str(), &status) == 0)
      return status;
    note_failure();
    return std::nullopt;
  }

  Descriptor reach(int folder, const char* name, int flags) {
    Descriptor reached(openat(folder, name, flags));
    if (!reached)
      note_failure();
    return reached;
  }

  std::optional<FileIdentity> identify(const std::string& file, Links links) {
    return std::optional<FileIdentity>(look_at(file, links));
  }

  // Link by link, since one in the middle of a chain is needed as much as the file at its end.
  bool leads_to(std::string file, const FileIdentity& wanted) {
    for (int depth = 0; depth <= max_link_depth; ++depth) {
      const auto status = look_at(file, Links::kept);
      if (status && FileIdentity(*status) == wanted)
        return true;
      if (!status || !S_ISLNK(status->st_mode))
        break;
      const OptionalText next = take_optional_text(g_file_read_link(file.c_str(), nullptr));
      if (!next) {
        failure_ = EIO;
        break;
      }
      file = next->starts_with('/') ? *next : join_path(folder_of(file), *next);
    }
    return false;
  }

  // Climbs by "..", which follows the real folders rather than the names that led there. It holds
  // one folder at a time and names nothing longer than "..", so no tree is too deep for it.
  bool lies_within(int at, const std::string& folder, const FileIdentity& outer) {
    constexpr int climb_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    std::optional<FileIdentity> below;
    for (Descriptor current = reach(at, folder.c_str(), climb_flags); current;
         current = reach(current.get(), "..", climb_flags)) {
      struct stat status {};
      if (fstat(current.get(), &status) != 0) {
        failure_ = errno;
        break;
      }
      // The root is its own parent.
      if (FileIdentity(status) == outer || FileIdentity(status) == below)
        return FileIdentity(status) == outer;
      below = FileIdentity(status);
    }
    return false;
  }

  bool check_certain(GError** error) const {
    return failure_ == 0 || set_errno_error(error, failure_);
  }

private:
  // Of the current errno: what is not there, or not to be reached, is no doubt.
  void note_failure() {
    if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != EACCES)
      failure_ = errno;
  }

  int failure_ = 0;
};

} // namespace

FileStamp stamp_from(const struct stat& status) {
  if (S_ISDIR(status.st_mode))
    return {S_IFDIR};
  return {status.st_mode & S_IFMT,
          status.st_size,
          {status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
          {status.st_ctim.tv_sec, status.st_ctim.tv_nsec}};
}

bool is_same_entry(KorvanVfsPath* a, KorvanVfsPath* b) {
  if (korvan_vfs_path_equal(a, b))
    return true;
  if (strcmp(korvan_vfs_path_get_name(a), korvan_vfs_path_get_name(b)) != 0)
    return false;

  Inspector inspector;
  const auto parent_of = [&](KorvanVfsPath* path) {
    return inspector.identify(inspector.file_of(korvan_vfs_path_get_parent(path)), Links::followed);
  };
  const auto parent = parent_of(a);
  return parent && parent == parent_of(b);
}

bool check_replaceable(KorvanVfsPath* source, KorvanVfsPath* target, GError** error) {
  Inspector inspector;
  const auto replaced = inspector.identify(inspector.file_of(target), Links::kept);
  if (replaced && inspector.leads_to(inspector.file_of(source), *replaced)) {
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, _("\"%s\" and \"%s\" are the same file"),
                _korvan_vfs_io_display_location(source).c_str(),
                _korvan_vfs_io_display_location(target).c_str());
    return false;
  }
  return inspector.check_certain(error);
}

bool check_outside(KorvanVfsPath* folder, KorvanVfsPath* target, GError** error) {
  Inspector inspector;
  return check_outside_at(
      folder, AT_FDCWD,
      is_trash_entry(target) ? _korvan_vfs_trash_files_dir() : inspector.file_of(target), error);
}

bool check_outside_at(KorvanVfsPath* folder, int target_folder, const std::string& target,
                      GError** error) {
  Inspector inspector;
  const auto outer = inspector.identify(inspector.file_of(folder), Links::kept);
  // What a held folder holds is reached from there, however deep it lies. Reached as a folder, the
  // target follows a link, as a move into it would.
  const bool held = target_folder != AT_FDCWD;
  if (outer && (inspector.lies_within(target_folder, held ? "." : folder_of(target), *outer) ||
                inspector.lies_within(target_folder, target, *outer))) {
    g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_INVAL,
                        _("A folder cannot be moved into itself"));
    return false;
  }
  return inspector.check_certain(error);
}
