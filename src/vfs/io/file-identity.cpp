#include "vfs/io/file-identity.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-trash-ops.h"

#include <cerrno>
#include <cstring>

namespace {

enum class Links { kept, followed };

// Looks files up, and remembers a failure other than that there is no such file.
class Inspector {
public:
  std::string file_of(KorvanVfsPath* path) {
    return _korvan_vfs_io_real_file(path, nullptr).value_or("");
  }

  std::optional<FileIdentity> identify(const std::string& file, Links links) {
    struct stat status {};
    if ((links == Links::followed ? stat : lstat)(file.c_str(), &status) == 0)
      return FileIdentity(status);
    if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != EACCES)
      failure_ = errno;
    return std::nullopt;
  }

  // Climbs by "..", which follows the real folders rather than the names that led there.
  bool lies_within(std::string folder, const FileIdentity& outer) {
    std::optional<FileIdentity> below;
    for (auto current = identify(folder, Links::followed); current && current != below;
         current = identify(folder += "/..", Links::followed)) {
      if (current == outer)
        return true;
      below = current;
    }
    return false;
  }

  bool check_certain(GError** error) const {
    return failure_ == 0 || set_errno_error(error, failure_);
  }

private:
  int failure_ = 0;
};

std::string folder_of(const std::string& file) {
  return take_text(g_path_get_dirname(file.c_str()));
}

} // namespace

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
  const std::string source_file = inspector.file_of(source);
  const auto replaced = inspector.identify(inspector.file_of(target), Links::kept);
  if (replaced && (replaced == inspector.identify(source_file, Links::kept) ||
                   replaced == inspector.identify(source_file, Links::followed))) {
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, _("\"%s\" and \"%s\" are the same file"),
                _korvan_vfs_io_display_location(source).c_str(),
                _korvan_vfs_io_display_location(target).c_str());
    return false;
  }
  return inspector.check_certain(error);
}

bool check_outside(KorvanVfsPath* folder, KorvanVfsPath* target, GError** error) {
  Inspector inspector;
  const std::string target_file =
      is_trash_entry(target) ? _korvan_vfs_trash_files_dir() : inspector.file_of(target);
  const auto outer = inspector.identify(inspector.file_of(folder), Links::kept);
  if (outer && (inspector.lies_within(folder_of(target_file), *outer) ||
                inspector.lies_within(target_file + "/.", *outer))) {
    g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_INVAL,
                        _("A folder cannot be moved into itself"));
    return false;
  }
  return inspector.check_certain(error);
}
