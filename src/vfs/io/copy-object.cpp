// Making one new object of the file system after the model of another.
#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-local-ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Bounds the time between two looks at the progress callback, and so at a cancel.
constexpr off_t kernel_chunk = off_t{4} * 1024 * 1024;
constexpr size_t buffer_size = size_t{128} * 1024;
constexpr mode_t owner_read_write = S_IRUSR | S_IWUSR;
constexpr mode_t set_id_bits = S_ISUID | S_ISGID;
constexpr blkcnt_t block_unit = 512;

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

// What is read-only merely because it is on a CD or someone else's becomes the user's to edit.
mode_t unlocked_mode(const struct stat& status, mode_t wanted, const Descriptor& source) {
  const mode_t mode = status.st_mode & ALLPERMS;
  const bool unlock = (mode & wanted) != wanted &&
                      (status.st_uid != geteuid() || is_on_read_only_file_system(source));
  return unlock ? mode | wanted : mode;
}

// Extended attributes, ACLs among them. What the target's file system refuses is lost, as with a
// rename onto it from a file system that knows more.
void copy_extended_attributes(int source, int target) {
  std::vector<char> names(size_t(std::max<ssize_t>(flistxattr(source, nullptr, 0), 0)));
  const ssize_t length = names.empty() ? 0 : flistxattr(source, names.data(), names.size());
  std::vector<char> value;
  for (ssize_t at = 0; at < length; at += ssize_t(strlen(&names[at])) + 1) {
    const char* name = &names[at];
    value.resize(size_t(std::max<ssize_t>(fgetxattr(source, name, nullptr, 0), 0)));
    const ssize_t size = fgetxattr(source, name, value.data(), value.size());
    if (size >= 0)
      fsetxattr(target, name, value.data(), size_t(size), 0);
  }
}

// Of a move: the target becomes what a rename would have left. The owner comes first, since a
// change of owner clears the set-id bits, and the mode last, since an ACL sets the group's bits.
void keep_all(const struct stat& status, int source, int target, mode_t mode_otherwise) {
  const bool owner_kept = fchown(target, status.st_uid, status.st_gid) == 0;
  if (source >= 0)
    copy_extended_attributes(source, target);
  fchmod(target, owner_kept ? status.st_mode & ALLPERMS : mode_otherwise & ~set_id_bits);
}

struct ObjectCopy {
  bool run(bool merge_folders) {
    if (details.seen_as_file)
      if (Descriptor input = open_file())
        return copy_file(std::move(input));
    if (!look_at(source, status, error))
      return false;
    if (S_ISREG(status.st_mode))
      return copy_file(Descriptor());
    if (!copy_without_content(merge_folders))
      return false;
    progress(status.st_size);
    return true;
  }

  bool copy_without_content(bool merge_folders) const {
    switch (status.st_mode & S_IFMT) {
    case S_IFDIR: return copy_folder(merge_folders);
    case S_IFLNK: return copy_symlink();
    case S_IFIFO: return copy_fifo();
    default:
      g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_INVAL,
                          _("Special files cannot be copied"));
      return false;
    }
  }

  // The folder gets its own mode once its contents are in.
  bool copy_folder(bool merge) const {
    if (mkdirat(target_folder(), target_name(), (status.st_mode & ALLPERMS) | S_IRWXU) == 0) {
      details.made_folder = true;
      return true;
    }
    if (errno == EEXIST && merge) {
      struct stat existing {};
      const bool found = fstatat(target_folder(), target_name(), &existing, 0) == 0;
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
    if (!content || !make_symlink(*content, target, error))
      return false;
    if (details.keep_all)
      std::ignore = lchown(target.c_str(), status.st_uid, status.st_gid);
    return true;
  }

  bool copy_fifo() const {
    if (mkfifo(target.c_str(), status.st_mode & ALLPERMS) != 0)
      return fail(error, _("Failed to create named fifo \"%s\""), target);
    if (details.keep_all) {
      const bool owner_kept = lchown(target.c_str(), status.st_uid, status.st_gid) == 0;
      fchmodat(AT_FDCWD, target.c_str(),
               status.st_mode & (owner_kept ? ALLPERMS : ALLPERMS & ~set_id_bits),
               AT_SYMLINK_NOFOLLOW);
    }
    return true;
  }

  // What was a file when the job looked, if it still is one.
  Descriptor open_file() {
    Descriptor input(open_source());
    if (input && (fstat(input.get(), &status) != 0 || !S_ISREG(status.st_mode)))
      input = Descriptor();
    return input;
  }

  bool copy_file(Descriptor input) const {
    if (!input)
      input = Descriptor(open_source());
    if (!input)
      return fail(error, _("Failed to open \"%s\" for reading"), source);

    Descriptor output(openat(target_folder(), target_name(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             file_mode(input) & ~set_id_bits));
    if (!output)
      return fail_to_create();
    if (copy_content(input, output) && finish(input, std::move(output)))
      return true;

    if (unlinkat(target_folder(), target_name(), 0) != 0 && errno != ENOENT) {
      g_clear_error(error);
      fail(error, _("Failed to remove \"%s\""), target);
    }
    return false;
  }

  int open_source() const {
    return openat(source_folder(), source_name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }

  // A file in folders that the caller holds open is reached by its name there.
  int source_folder() const {
    return details.source_folder >= 0 ? details.source_folder : AT_FDCWD;
  }
  const char* source_name() const {
    return details.source_folder >= 0 ? korvan_vfs_path_get_name(source_path) : source.c_str();
  }
  int target_folder() const {
    return details.target_folder >= 0 ? details.target_folder : AT_FDCWD;
  }
  const char* target_name() const {
    return details.target_folder >= 0 ? korvan_vfs_path_get_name(target_path) : target.c_str();
  }

  bool fail_to_create() const {
    if (errno != EEXIST && errno != EISDIR && errno != EMLINK)
      return fail(error, _("Failed to open \"%s\" for writing"), target);
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_EXIST, _("The file \"%s\" already exists"),
                display_file_name(target).c_str());
    return false;
  }

  // A copy is the caller's, so a set-id bit stays only where the caller already was its owner.
  // A move sets its bits once the owner is kept. Either gets them once its content is written,
  // since the first write of anyone but root clears them.
  mode_t file_mode(const Descriptor& input) const {
    const mode_t mode = unlocked_mode(status, owner_read_write, input);
    if (!(mode & set_id_bits))
      return mode;
    const bool own = status.st_uid == geteuid() && status.st_gid == getegid();
    return own ? mode : mode & ~set_id_bits;
  }

  // A file with fewer blocks than its size has holes, which the copy keeps.
  bool copy_content(const Descriptor& input, const Descriptor& output) const {
    if (status.st_blocks * block_unit < status.st_size)
      if (const std::optional<bool> copied = copy_data_only(input, output))
        return *copied;
    return copy_range(input, output, 0, std::nullopt).has_value();
  }

  // Null if the file system cannot tell where the data lies. Only what it reports as a hole is
  // left one: a file under /sys claims a page, holds a line and has no blocks, and is all data up
  // to what it claims, so that its copy ends where its reads do.
  std::optional<bool> copy_data_only(const Descriptor& input, const Descriptor& output) const {
    off_t end = 0;
    for (off_t data = 0; (data = lseek(input.get(), end, SEEK_DATA)) >= 0;) {
      const off_t hole = lseek(input.get(), data, SEEK_HOLE);
      if (hole < 0 || !seek_both(input, output, data))
        return fail_to_read();
      if (!report(data - end))
        return false;
      const Reached reached = copy_range(input, output, data, hole);
      if (!reached || *reached < hole)
        return reached.has_value();
      end = hole;
    }
    if (errno != ENXIO)
      return end == 0 && errno == EINVAL ? std::nullopt : std::optional(fail_to_read());
    return copy_last_hole(input, output, end);
  }

  // The file ends in a hole if its last byte can be read, and is a nul: otherwise it has
  // changed, or claims more than it holds, and the rest is read as it comes.
  bool copy_last_hole(const Descriptor& input, const Descriptor& output, off_t end) const {
    const off_t size = lseek(input.get(), 0, SEEK_END);
    if (size < 0)
      return fail_to_read();
    if (size <= end)
      return true;
    char last = 0;
    const ssize_t count = TEMP_FAILURE_RETRY(pread(input.get(), &last, 1, size - 1));
    if (count < 0)
      return fail_to_read();
    if (count == 1 && last == '\0')
      return report(guint64(size - end)) && (ftruncate(output.get(), size) == 0 || fail_to_write());
    return (seek_both(input, output, end) || fail_to_read()) &&
           copy_range(input, output, end, std::nullopt).has_value();
  }

  // Looking for holes moves the input's offset.
  static bool seek_both(const Descriptor& input, const Descriptor& output, off_t at) {
    return lseek(input.get(), at, SEEK_SET) >= 0 && lseek(output.get(), at, SEEK_SET) >= 0;
  }

  // Where a copy of a range ended, or null if it failed.
  using Reached = std::optional<off_t>;

  // From `from`, at which both offsets stand, to `to`, or to the end. The kernel copies what it
  // can. Reading on from there covers the file systems where it cannot, files that grow or
  // misstate their size, and tells a read error from a write error.
  Reached copy_range(const Descriptor& input, const Descriptor& output, off_t from,
                     std::optional<off_t> to) const {
    off_t at = from;
    for (off_t left = to.value_or(status.st_size) - from; left > 0;) {
      const ssize_t count = copy_file_range(input.get(), nullptr, output.get(), nullptr,
                                            std::min(left, kernel_chunk), 0);
      if (count <= 0)
        break;
      if (!report(count))
        return std::nullopt;
      at += count;
      left -= count;
    }
    return copy_through_buffer(input, output, at, to ? *to : std::numeric_limits<off_t>::max());
  }

  Reached copy_through_buffer(const Descriptor& input, const Descriptor& output, off_t at,
                              off_t to) const {
    std::array<char, buffer_size> buffer; // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (at < to) {
      const size_t wanted = size_t(std::min<off_t>(to - at, buffer.size()));
      const ssize_t count = TEMP_FAILURE_RETRY(read(input.get(), buffer.data(), wanted));
      if (count == 0)
        return at;
      if (count < 0) {
        fail_to_read();
        return std::nullopt;
      }
      if (!write_all(output.get(), {buffer.data(), size_t(count)})) {
        fail_to_write();
        return std::nullopt;
      }
      if (!report(count))
        return std::nullopt;
      at += count;
    }
    return at;
  }

  // Not every file system lets times be set, which is no reason to refuse the content.
  bool finish(const Descriptor& input, Descriptor output) const {
    const mode_t mode = file_mode(input);
    if (details.keep_all)
      keep_all(status, input.get(), output.get(), mode);
    else if (mode & set_id_bits)
      add_set_id_bits(output, mode);
    const std::array times = {timespec{status.st_atime, 0}, timespec{status.st_mtime, 0}};
    futimens(output.get(), times.data());
    return output.close() || fail_to_write();
  }

  // To the mode it was made with, and so with the caller's umask.
  static void add_set_id_bits(const Descriptor& output, mode_t mode) {
    struct stat made {};
    if (fstat(output.get(), &made) == 0)
      fchmod(output.get(), (made.st_mode & ALLPERMS) | (mode & set_id_bits));
  }

  bool report(guint64 bytes) const { return progress(bytes) || set_errno_error(error, EINTR); }
  bool fail_to_read() const { return fail(error, _("Failed to read data from \"%s\""), source); }
  bool fail_to_write() const { return fail(error, _("Failed to write data to \"%s\""), target); }

  KorvanVfsPath* source_path;
  KorvanVfsPath* target_path;
  std::string source;
  std::string target;
  const CopyProgress& progress;
  CopyDetails& details;
  GError** error;
  struct stat status {};
};

} // namespace

bool _korvan_vfs_local_copy_object(KorvanVfsPath* source, KorvanVfsPath* target,
                                   const CopyProgress& progress, bool merge_folders,
                                   CopyDetails& details, GError** error) {
  details.made_folder = false;
  return ObjectCopy{source,
                    target,
                    korvan_vfs_path_dup_string(source),
                    korvan_vfs_path_dup_string(target),
                    progress,
                    details,
                    error}
      .run(merge_folders);
}

void _korvan_vfs_local_finish_folder(const std::string& source, const std::string& target,
                                     const CopyDetails& details) {
  struct stat status {};
  // Made open to its owner, it has the right mode unless it must keep more than a copy.
  if (lstat(source.c_str(), &status) != 0 ||
      (!details.keep_all && (status.st_mode & S_IRWXU) == S_IRWXU))
    return;
  constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const Descriptor from(open(source.c_str(), flags));
  const Descriptor to(open(target.c_str(), flags));
  struct stat made {};
  if (!to || fstat(to.get(), &made) != 0)
    return;

  const mode_t mode = (made.st_mode & ALLPERMS & ~S_IRWXU) |
                      (unlocked_mode(status, S_IRWXU, from ? from : to) & S_IRWXU);
  if (details.keep_all)
    keep_all(status, from.get(), to.get(), mode);
  else if (mode != (made.st_mode & ALLPERMS))
    fchmod(to.get(), mode);
}

bool _korvan_vfs_local_symlink(KorvanVfsPath* source, KorvanVfsPath* target, GError** error) {
  const std::string source_file = korvan_vfs_path_dup_string(source);
  struct stat status {};
  return look_at(source_file, status, error) &&
         make_symlink(source_file, korvan_vfs_path_dup_string(target), error);
}
