/*
 * Reads whole files, and replaces them by writing a temporary next to the target and renaming it
 * into place. The helpers report failure through errno, which read_file() and try_replace_file()
 * turn into a GError or a ReplaceFailure. So nothing between a failing call and that point may
 * disturb errno. replace_file() reduces a ReplaceFailure to its code.
 */
#include "base/files.h"

#include "base/error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

using Stage = ReplaceFailure::Stage;

constexpr size_t read_chunk = size_t{16} * 1024;
constexpr int max_link_depth = 40;

std::string folder_of(const std::string& path) {
  return take_text(g_path_get_dirname(path.c_str()));
}

// Unlike realpath(), this also finds where a dangling link leads.
OptionalText follow_links(std::string path) {
  // A chain of 39 links resolves; one of 40, or a cycle, runs out of rounds and gives nullopt.
  for (int depth = 0; depth < max_link_depth; ++depth) {
    const OptionalText target = take_optional_text(g_file_read_link(path.c_str(), nullptr));
    // A missing file fails here just as a plain one does, so its path comes back as the place to
    // create it.
    if (!target)
      return path;
    // A relative target counts from the link's own folder: "../c" read from /a/b becomes /a/../c.
    path = g_path_is_absolute(target->c_str()) ? *target : join_path(folder_of(path), *target);
  }
  return std::nullopt;
}

bool write_and_close(Descriptor file, std::string_view content, bool sync) {
  // fsync() gives EINVAL for a file that cannot be synchronized, which does not count as a failed
  // write.
  return write_all(file.get(), content) && (!sync || fsync(file.get()) == 0 || errno == EINVAL) &&
         file.close();
}

// A file system without owners or modes refuses both, which is no reason to lose the content.
void copy_owner_and_mode(const Descriptor& file, const struct stat& from) {
  // An ordinary user may not give a file away but may often set its group, so the group is tried
  // alone; -1 leaves the owner as it is.
  if (fchown(file.get(), from.st_uid, from.st_gid) != 0)
    std::ignore = fchown(file.get(), static_cast<uid_t>(-1), from.st_gid);
  // Comes after fchown(), which can clear the set-user-ID and set-group-ID bits.
  fchmod(file.get(), from.st_mode & ALLPERMS);
}

// The file is never truncated first, so the old bytes still have room to be put back.
std::optional<ReplaceFailure> overwrite(const char* path, std::string_view content) {
  Descriptor file(open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK));
  const OptionalText previous = file ? read_all(file.get()) : std::nullopt;
  if (!previous)
    return ReplaceFailure{Stage::open, errno};

  const auto store = [&](std::string_view bytes) {
    // The cut comes last: when 4 bytes replace 10, the old bytes 4 to 9 stay until the new ones
    // are on the disk.
    return lseek(file.get(), 0, SEEK_SET) == 0 && write_all(file.get(), bytes) &&
           fsync(file.get()) == 0 && ftruncate(file.get(), std::ssize(bytes)) == 0;
  };
  if (store(content) && file.close())
    return std::nullopt;

  // Taken before the old content is put back, since those calls may set errno themselves.
  const ReplaceFailure failure{Stage::write, errno};
  store(*previous);
  return failure;
}

// Takes the name with an empty object of the right kind, so that the rename replaces only that.
bool rename_over_placeholder(const char* from, const char* to) {
  struct stat status {};
  if (lstat(from, &status) != 0)
    return false;
  // rename() puts a folder only over an empty folder and a file only over a non-folder. mkdir()
  // and O_EXCL both fail with EEXIST if the name is taken.
  if (S_ISDIR(status.st_mode) ? mkdir(to, S_IRWXU) != 0
                              : !Descriptor(open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0)))
    return false;
  if (rename(from, to) == 0)
    return true;

  const int code = errno;
  remove(to);
  errno = code;
  return false;
}

} // namespace

Descriptor::~Descriptor() {
  // Unwinding must not disturb the errno of the failure that caused it.
  const int code = errno;
  std::ignore = close();
  errno = code;
}

bool Descriptor::close() {
  // release() forgets the number before ::close() runs, so even a failed close is not repeated by
  // the destructor. An empty descriptor counts as closed.
  return fd_ < 0 || ::close(release()) == 0;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(fd, bytes.data(), bytes.size()));
    if (written < 0)
      return false;
    // write() may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(written);
  }
  return true;
}

Descriptor open_regular_file(const char* path) {
  Descriptor file(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat status {};
  // The type is asked of the open descriptor, so the path cannot come to mean another file between
  // check and use.
  if (!file || fstat(file.get(), &status) != 0)
    return {};
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return {};
  }
  return file;
}

OptionalText read_all(int fd, size_t limit) {
  std::string content;
  char buffer[read_chunk];
  while (content.size() < limit) {
    // With a limit of 20000 the first read asks for 16384 bytes and, if that is filled, the next
    // for 3616.
    const size_t wanted = std::min(sizeof buffer, limit - content.size());
    const ssize_t count = TEMP_FAILURE_RETRY(read(fd, buffer, wanted));
    if (count < 0)
      return std::nullopt;
    if (count == 0)
      break;
    content.append(buffer, count);
  }
  return content;
}

OptionalText read_file(const char* path, GError** error, size_t limit) {
  const Descriptor file = open_regular_file(path);
  // One byte more than allowed tells a file that is too large from one that just fits: for a limit
  // of 100, a result of 101 bytes fails. The largest limit stays as it is, since adding 1 would
  // wrap to 0.
  const size_t wanted = limit < std::numeric_limits<size_t>::max() ? limit + 1 : limit;
  OptionalText content = file ? read_all(file.get(), wanted) : std::nullopt;
  if (content && content->size() > limit) {
    content.reset();
    errno = EFBIG;
  }
  if (!content)
    set_errno_error(error, errno);
  return content;
}

std::optional<ReplaceFailure> try_replace_file(const char* path, std::string_view content,
                                               const ReplaceOptions& options) {
  const OptionalText target = follow_links(path);
  if (!target)
    return ReplaceFailure{Stage::open, ELOOP};

  struct stat previous {};
  const bool exists = stat(target->c_str(), &previous) == 0;
  if (exists && S_ISCHR(previous.st_mode))
    return ReplaceFailure{Stage::open, EINVAL}; // a link to /dev/null must not cost the device
  // rename() asks only for permission on the folder, so a read-only file would be replaced without
  // this check.
  if (exists && options.as_edit && access(target->c_str(), W_OK) != 0)
    return ReplaceFailure{Stage::open, errno};

  // In the target's own folder, because rename() cannot cross file systems.
  std::string temporary = join_path(folder_of(*target), ".sorbanel-XXXXXX");
  // Private to the owner until copy_owner_and_mode() applies the old file's mode.
  const mode_t mode = exists ? S_IRUSR | S_IWUSR : options.mode;
  Descriptor file(g_mkstemp_full(temporary.data(), O_WRONLY | O_CLOEXEC, static_cast<int>(mode)));
  if (!file && exists && options.as_edit && (errno == EACCES || errno == EPERM))
    return overwrite(target->c_str(), content);
  if (!file)
    return ReplaceFailure{Stage::open, errno, temporary};

  // Runs after the return value is built, so unlink() cannot change the errno reported below.
  ScopeExit remove_temporary([&] { unlink(temporary.c_str()); });
  if (exists)
    copy_owner_and_mode(file, previous);
  if (!write_and_close(std::move(file), content, options.sync))
    return ReplaceFailure{Stage::write, errno, temporary};
  if (rename(temporary.c_str(), target->c_str()) != 0)
    return ReplaceFailure{Stage::rename, errno, temporary};
  remove_temporary.dismiss();
  return std::nullopt;
}

bool replace_file(const char* path, std::string_view content, GError** error,
                  const ReplaceOptions& options) {
  const auto failure = try_replace_file(path, content, options);
  return !failure || set_errno_error(error, failure->code);
}

bool rename_without_replacing(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
    return true;
  // Some file systems, most of those on a network, do not know the flag.
  return (errno == EINVAL || errno == ENOSYS) && rename_over_placeholder(from, to);
}

const dirent* next_entry(DIR* folder) {
  // readdir() returns null both at the end and on failure, and sets errno only for the latter.
  errno = 0;
  const dirent* entry = readdir(folder);
  while (entry && is_dot_name(entry->d_name))
    entry = readdir(folder);
  return entry;
}

std::string display_file_name(const std::string& name) {
  return take_text(g_filename_display_name(name.c_str()));
}

std::string join_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // The root folder shrinks to nothing here and gets its slash back below: "/" and "a" give "/a",
  // as "/a//" and "/b" give "/a/b".
  while (path.ends_with('/'))
    path.pop_back();
  while (name.starts_with('/'))
    name.remove_prefix(1);
  return path.append("/").append(name);
}
