// Making one new object of the file system after the model of another.
#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-local-ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

// Bounds the time between two looks at the progress callback, and so at a cancel.
constexpr off_t kernel_chunk = off_t{4} * 1024 * 1024;
constexpr size_t buffer_size = size_t{128} * 1024;
constexpr mode_t owner_read_write = S_IRUSR | S_IWUSR;

// Words the current errno. Always false.
bool fail(GError** error, const char* format, const std::string& file) {
  const int code = errno;
  g_set_error(error, G_FILE_ERROR, g_file_error_from_errno(code), "%s (%s)",
              format_text(format, display_file_name(file).c_str()).c_str(), g_strerror(code));
  return false;
}

bool look_at(const std::string& file, struct stat& status, GError** error) {
  return lstat(file.c_str(), &status) == 0 ||
         fail(error, _("Failed to determine file info for \"%s\""), file);
}

bool make_symlink(const std::string& content, const std::string& file, GError** error) {
  return symlink(content.c_str(), file.c_str()) == 0 ||
         fail(error, _("Failed to create symbolic link \"%s\""), file);
}

bool is_on_read_only_file_system(const Descriptor& file) {
  struct statvfs file_system {};
  return fstatvfs(file.get(), &file_system) == 0 && (file_system.f_flag & ST_RDONLY);
}

struct ObjectCopy {
  bool run(bool merge_folders) {
    if (!look_at(source, status, error))
      return false;
    if (S_ISREG(status.st_mode))
      return copy_file();
    if (!copy_without_content(merge_folders))
      return false;
    progress(status.st_size);
    return true;
  }

  bool copy_without_content(bool merge_folders) const {
    switch (status.st_mode & S_IFMT) {
    case S_IFDIR: return copy_folder(merge_folders);
    case S_IFLNK: return copy_symlink();
    case S_IFIFO:
      return mkfifo(target.c_str(), status.st_mode & ALLPERMS) == 0 ||
             fail(error, _("Failed to create named fifo \"%s\""), target);
    default:
      g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_INVAL,
                          _("Special files cannot be copied"));
      return false;
    }
  }

  bool copy_folder(bool merge) const {
    if (mkdir(target.c_str(), (status.st_mode & ALLPERMS) | owner_read_write) == 0)
      return true;
    if (errno == EEXIST && merge) {
      struct stat existing {};
      const bool found = stat(target.c_str(), &existing) == 0;
      if (found && S_ISDIR(existing.st_mode) && FileIdentity(existing) != FileIdentity(status))
        return true;
      // A link that leads nowhere is in the way like any other file. A failing disk is not.
      if (found || errno == ENOENT || errno == ELOOP || errno == ENOTDIR)
        errno = EEXIST;
    }
    return fail(error, _("Failed to create directory \"%s\""), target);
  }

  bool copy_symlink() const {
    const OptionalText content = take_optional_text(g_file_read_link(source.c_str(), error));
    return content && make_symlink(*content, target, error);
  }

  bool copy_file() const {
    const Descriptor input(open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!input)
      return fail(error, _("Failed to open \"%s\" for reading"), source);

    Descriptor output(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           file_mode(input)));
    if (!output)
      return fail_to_create();
    if (copy_content(input, output) && finish(std::move(output)))
      return true;

    if (unlink(target.c_str()) != 0 && errno != ENOENT) {
      g_clear_error(error);
      fail(error, _("Failed to remove \"%s\""), target);
    }
    return false;
  }

  bool fail_to_create() const {
    if (errno != EEXIST && errno != EISDIR && errno != EMLINK)
      return fail(error, _("Failed to open \"%s\" for writing"), target);
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_EXIST, _("The file \"%s\" already exists"),
                display_file_name(target).c_str());
    return false;
  }

  // What is read-only merely because it is on a CD or someone else's becomes the user's to edit.
  mode_t file_mode(const Descriptor& input) const {
    const mode_t mode = status.st_mode & ALLPERMS;
    const bool unlock = (mode & owner_read_write) != owner_read_write &&
                        (status.st_uid != geteuid() || is_on_read_only_file_system(input));
    return unlock ? mode | owner_read_write : mode;
  }

  // The kernel copies what it can. Reading on from there covers the file systems where it cannot,
  // files that grow or misstate their size, and tells a read error from a write error.
  bool copy_content(const Descriptor& input, const Descriptor& output) const {
    for (off_t left = status.st_size; left > 0;) {
      const ssize_t count = copy_file_range(input.get(), nullptr, output.get(), nullptr,
                                            std::min(left, kernel_chunk), 0);
      if (count <= 0)
        break;
      if (!report(count))
        return false;
      left -= count;
    }
    return copy_through_buffer(input, output);
  }

  bool copy_through_buffer(const Descriptor& input, const Descriptor& output) const {
    std::array<char, buffer_size> buffer; // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (true) {
      const ssize_t count = TEMP_FAILURE_RETRY(read(input.get(), buffer.data(), buffer.size()));
      if (count <= 0)
        return count == 0 || fail(error, _("Failed to read data from \"%s\""), source);
      if (!write_all(output.get(), {buffer.data(), size_t(count)}))
        return fail_to_write();
      if (!report(count))
        return false;
    }
  }

  // Not every file system lets times be set, which is no reason to refuse the content.
  bool finish(Descriptor output) const {
    const std::array times = {timespec{status.st_atime, 0}, timespec{status.st_mtime, 0}};
    futimens(output.get(), times.data());
    return output.close() || fail_to_write();
  }

  bool report(guint64 bytes) const { return progress(bytes) || set_errno_error(error, EINTR); }
  bool fail_to_write() const { return fail(error, _("Failed to write data to \"%s\""), target); }

  std::string source;
  std::string target;
  const CopyProgress& progress;
  GError** error;
  struct stat status {};
};

} // namespace

bool _korvan_vfs_local_copy_object(KorvanVfsPath* source, KorvanVfsPath* target,
                                   const CopyProgress& progress, bool merge_folders,
                                   GError** error) {
  return ObjectCopy{korvan_vfs_path_dup_string(source), korvan_vfs_path_dup_string(target),
                    progress, error}
      .run(merge_folders);
}

bool _korvan_vfs_local_symlink(KorvanVfsPath* source, KorvanVfsPath* target, GError** error) {
  const std::string source_file = korvan_vfs_path_dup_string(source);
  struct stat status {};
  return look_at(source_file, status, error) &&
         make_symlink(source_file, korvan_vfs_path_dup_string(target), error);
}
