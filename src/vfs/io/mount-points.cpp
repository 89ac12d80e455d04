#include "vfs/io/mount-points.h"

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr const char* mount_table = "/proc/self/mountinfo";
// Of a line of the mount table: the place where the mount is seen.
constexpr size_t mount_point_field = 4;
constexpr int octal_digits = 3;

// The table writes a blank, a tab, a line break and a backslash in a name as "\" and three octal
// digits.
std::string unescape(std::string_view field) {
  std::string name;
  for (size_t at = 0; at < field.size(); ++at) {
    const std::string_view digits = field.substr(at + 1, octal_digits);
    if (field[at] == '\\' && digits.size() == octal_digits &&
        digits.find_first_not_of("01234567") == std::string_view::npos) {
      name += char(std::stoi(std::string(digits), nullptr, 8));
      at += octal_digits;
    } else {
      name += field[at];
    }
  }
  return name;
}

std::optional<std::string_view> field_of(std::string_view line, size_t index) {
  for (; index > 0; --index) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
      return std::nullopt;
    line.remove_prefix(blank + 1);
  }
  return line.substr(0, line.find(' '));
}

// Of the mounts that the table lists, the first one seen below the place, which is written as
// the table writes places: from the root, without links on the way. Null, with the error set, when
// the table cannot be read.
std::optional<OptionalText> mount_point_below(const std::string& place, GError** error) {
  const OptionalText table = read_file(mount_table, error);
  if (!table)
    return std::nullopt;
  const std::string below = place == "/" ? place : place + "/";
  for (const std::string_view line : split(*table, '\n')) {
    const auto field = field_of(line, mount_point_field);
    std::string mount_point = field ? unescape(*field) : std::string();
    if (mount_point.starts_with(below) && mount_point.size() > below.size())
      return OptionalText(std::move(mount_point));
  }
  return OptionalText();
}

} // namespace

std::optional<MountIdentity> mount_of(int fd) {
  struct statx status {};
  if (statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) == 0)
    return MountIdentity{makedev(status.stx_dev_major, status.stx_dev_minor),
                         (status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : 0};
  // Where the call is unknown or barred, only the device tells a mount.
  struct stat old_status {};
  if (fstat(fd, &old_status) != 0)
    return std::nullopt;
  return MountIdentity{old_status.st_dev};
}

bool is_other_mount(int folder, const MountIdentity& reference) {
  const auto mount = mount_of(folder);
  return !mount || *mount != reference;
}

bool set_mount_point_error(GError** error) {
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_FAILED, _("The folder is a mount point"));
  return false;
}

bool check_holds_no_mount_point(KorvanVfsPath* folder, GError** error) {
  const OptionalText file = _korvan_vfs_io_real_file(folder, error);
  struct stat status {};
  if (!file || lstat(file->c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return file.has_value();
  const OptionalText place = take_optional_text(realpath(file->c_str(), nullptr));
  if (!place)
    return set_errno_error(error, errno);

  const auto mount_point = mount_point_below(*place, error);
  if (mount_point && *mount_point)
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, _("\"%s\" within it is a mount point"),
                display_file_name(**mount_point).c_str());
  return mount_point && !*mount_point;
}
