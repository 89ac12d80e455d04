// Descriptors, and reading and replacing whole files.
#pragma once

#include "base/text.h"

#include <sys/types.h>

#include <limits>
#include <utility>

class Descriptor {
public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  ~Descriptor();

  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  [[nodiscard]] int release() { return std::exchange(fd_, -1); }

  // For a file that was written to, where a full disk may show only now. Sets errno.
  [[nodiscard]] bool close();

private:
  int fd_ = -1;
};

// Sets errno on failure.
[[nodiscard]] bool write_all(int fd, std::string_view bytes);

// Opens for reading. A FIFO, a device or a folder fails at once instead of blocking. Sets errno.
Descriptor open_regular_file(const char* path);

// At most `limit` bytes from where the descriptor stands. Sets errno on failure.
OptionalText read_all(int fd, size_t limit = std::numeric_limits<size_t>::max());

// The content of a regular file. It is read rather than mapped, so it may shrink meanwhile. One
// that holds more than `limit` bytes fails with EFBIG, after no more than one byte beyond it.
OptionalText read_file(const char* path, GError** error = nullptr,
                       size_t limit = std::numeric_limits<size_t>::max());

struct ReplaceOptions {
  // Of a file that does not exist yet, before the umask. An existing file keeps its mode.
  mode_t mode = 0666;
  // Off for caches, which are not worth a wait for the disk.
  bool sync = true;
  // For a file that the user edits: its own permission decides, as it would in an editor. A
  // read-only file is refused, and a writable one in a read-only folder is written in place.
  bool as_edit = false;
};

struct ReplaceFailure {
  enum class Stage { open, write, rename };
  Stage stage;
  int code;
  // The file that was being written, for messages.
  std::string written = {};
};

// Gives the file a new content through an exclusive temporary and a rename, so that the old
// content survives any failure. A symbolic link stays, and what it points to is replaced.
[[nodiscard]] std::optional<ReplaceFailure>
try_replace_file(const char* path, std::string_view content, const ReplaceOptions& options = {});

[[nodiscard]] bool replace_file(const char* path, std::string_view content, GError** error,
                                const ReplaceOptions& options = {});

// Fails with EEXIST if the new name is taken, be it by a dangling link or in a race. Sets errno.
[[nodiscard]] bool rename_without_replacing(const char* from, const char* to);

inline bool is_dot_name(std::string_view name) {
  return name == "." || name == "..";
}

// Passes over "." and "..". Null at the end, with errno set when that is a failure.
const dirent* next_entry(DIR* folder);

// A file name, which may hold any bytes, as UTF-8.
std::string display_file_name(const std::string& name);

// The folder, a single '/' and the name.
std::string join_path(std::string_view folder, std::string_view name);
