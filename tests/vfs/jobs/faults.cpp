/*
 * Defines file-system functions in the test program under the C library's names, so that calls
 * reach these wrappers first and go on to the real ones through dlsym. A Fault stores a plan and
 * arms it; wrappers then ask fails(), which counts the worker's calls, runs the strike at the
 * chosen one and sets errno. A call that is to fail is not forwarded, except for close, which
 * still releases its descriptor. Separate switches falsify sizes, times and rename flags. All of
 * this state is global, so one Fault at a time can be in force.
 */
#include "faults.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Short transfers give a small file several moments at which it is partly written.
constexpr size_t longest_transfer = 4096;

// Atomic because wrappers read it in any thread without taking plan_lock.
std::atomic<bool> armed = false;
std::atomic<bool> has_rename_flags = true;

// The countdown strikes when it reaches 0: with calls_left at 3, the third matching call is hit.
// Later calls take it below 0, so the strike does not repeat unless it asks to.
struct Plan {
  int calls_left = 0;
  std::function<int()> strike;
  std::string struck_call;
  // A disk that has failed the kernel's copy fails the write that tries again, too.
  int next_write_code = 0;
  // If set, only the calls of these functions count.
  std::vector<std::string_view> functions{};
  // If set, only the calls that name a file of this name count.
  std::string name{};
};

// Guards plan, and stays held while a strike runs. A strike must therefore not call
// Fault::struck_call or create another Fault, which would wait for the same lock.
std::mutex plan_lock;
Plan plan;
// The strike may itself call what is interposed here.
thread_local bool striking = false;

bool in_armed_worker() {
  // On Linux the main thread's id equals the process id, so the test's own file access on that
  // thread is neither counted nor failed.
  return armed && !striking && gettid() != getpid();
}

// Matches whole trailing path components: "two" fits "two" and "sub/two" but not "sub/xtwo". A
// null path counts as empty, and as only open and openat hand over a path, a plan with a name
// counts no other function.
bool names(const char* path, const std::string& name) {
  const std::string_view file = path ? path : "";
  return file.ends_with(name) &&
         (file.size() == name.size() || file[file.size() - name.size() - 1] == '/');
}

// Sets errno when the call is to fail. `path` is the file that the call names, if any.
bool fails(std::string_view call, const char* path = nullptr) {
  if (!in_armed_worker())
    return false;
  const std::lock_guard lock(plan_lock);
  // Taking the code also clears it, so one failed copy_file_range fails a single write.
  int code = call == "write" ? std::exchange(plan.next_write_code, 0) : 0;
  // The countdown comes last in the condition, so calls that the filters reject do not use up a
  // number.
  if ((plan.functions.empty() || std::ranges::count(plan.functions, call) > 0) &&
      (plan.name.empty() || names(path, plan.name)) && --plan.calls_left == 0) {
    // Makes wrappers called from within the strike return early from in_armed_worker; otherwise
    // they would lock plan_lock a second time in the same thread.
    striking = true;
    // Stays recorded even if the strike returns 0, so a strike that only cancels or swaps a folder
    // still counts as reached.
    plan.struck_call = call;
    code = plan.strike();
    striking = false;
    if (code == Fault::not_yet) {
      // The next matching call brings the count from 1 to 0 and strikes again. Until then
      // struck_call is empty, as if nothing had been hit.
      plan.calls_left = 1;
      plan.struck_call.clear();
      code = 0;
    }
    if (call == "copy_file_range")
      plan.next_write_code = code;
  }
  // Set after the strike, whose own calls may have changed errno.
  if (code != 0)
    errno = code;
  return code != 0;
}

// The main loop is woken through a descriptor too.
bool is_file(int fd) {
  struct stat status {};
  return in_armed_worker() && fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Device and inode identify the file, so the claim holds whichever path or descriptor leads to it.
struct Claim {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
};

std::atomic<bool> claiming = false;
Claim claim;

bool is_claimed(const struct stat& status) {
  return claiming && gettid() != getpid() && status.st_dev == claim.device &&
         status.st_ino == claim.inode;
}

std::atomic<bool> in_whole_seconds = false;

// Drops the fraction rather than rounding: 5.9 seconds become 5. The main thread still sees the
// full times.
void cut_to_whole_seconds(struct stat& status) {
  if (!in_whole_seconds || gettid() == getpid())
    return;
  status.st_atim.tv_nsec = 0;
  status.st_mtim.tv_nsec = 0;
  status.st_ctim.tv_nsec = 0;
}

// A file of 10,000 bytes takes three transfers, of 4096, 4096 and 1808 bytes, so the worker has to
// cope with short counts.
size_t shortened(size_t length) {
  return in_armed_worker() ? std::min(length, longest_transfer) : length;
}

} // namespace

Fault::Fault(int call_number, std::function<int()> strike) {
  const std::lock_guard lock(plan_lock);
  // Replaces the whole plan, which also clears the filters and the struck call of the Fault
  // before. It is complete before armed lets a worker look at it.
  plan = {call_number, std::move(strike), {}, 0};
  armed = true;
}

Fault::Fault(const char* function, std::function<int()> strike)
    : Fault({function}, 1, std::move(strike)) {}

Fault::Fault(std::vector<std::string_view> functions, int call_number,
             std::function<int()> strike) {
  const std::lock_guard lock(plan_lock);
  plan = {call_number, std::move(strike), {}, 0, std::move(functions)};
  armed = true;
}

Fault::Fault(std::vector<std::string_view> functions, std::string name, int call_number,
             std::function<int()> strike) {
  const std::lock_guard lock(plan_lock);
  plan = {call_number, std::move(strike), {}, 0, std::move(functions), std::move(name)};
  armed = true;
}

// Only disarms. The plan stays, so struck_call can still be read, but a worker already past the
// armed check may yet run the strike; the job should have ended before what the strike refers to
// goes away.
Fault::~Fault() {
  armed = false;
}

std::string Fault::struck_call() {
  const std::lock_guard lock(plan_lock);
  return plan.struck_call;
}

ClaimedSize::ClaimedSize(const std::string& file, off_t size) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0)
    abort();
  // Filled in before claiming is set, since is_claimed reads it without a lock.
  claim = {status.st_dev, status.st_ino, size};
  claiming = true;
}

ClaimedSize::~ClaimedSize() {
  claiming = false;
}

WholeSeconds::WholeSeconds() {
  in_whole_seconds = true;
}

WholeSeconds::~WholeSeconds() {
  in_whole_seconds = false;
}

void forget_rename_flags() {
  has_rename_flags = false;
}

// With large-file support the headers give some functions the symbol NAME64.
#define REAL(function, suffix)                                                                     \
  std::bit_cast<decltype(&function)>(dlsym(RTLD_NEXT, #function suffix))

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  // The mode is passed only with O_CREAT, and reading an argument that was not passed is
  // undefined.
  const mode_t mode = flags & O_CREAT ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  return fails("open", path) ? -1 : REAL(open, "64")(path, flags, mode);
}

// What was still on its way to the disk is lost.
int close(int fd) {
  if (!is_file(fd) || !fails("close"))
    return REAL(close, "")(fd);
  // Kept because the calls below may overwrite the errno that the strike chose.
  const int code = errno;
  struct stat status {};
  fstat(fd, &status);
  // Leaves at most one byte, so 10,000 become 1 and an empty file stays empty. On a descriptor
  // opened only for reading the truncation fails and the file keeps its content.
  std::ignore = ftruncate(fd, std::min<off_t>(status.st_size, 1));
  REAL(close, "")(fd);
  errno = code;
  return -1;
}

ssize_t read(int fd, void* buffer, size_t length) {
  return is_file(fd) && fails("read") ? -1 : REAL(read, "")(fd, buffer, shortened(length));
}

ssize_t write(int fd, const void* buffer, size_t length) {
  return is_file(fd) && fails("write") ? -1 : REAL(write, "")(fd, buffer, length);
}

ssize_t copy_file_range(int from, off64_t* from_at, int to, off64_t* to_at, size_t length,
                        unsigned flags) {
  return fails("copy_file_range")
             ? -1
             : REAL(copy_file_range, "")(from, from_at, to, to_at, shortened(length), flags);
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to,
              unsigned flags) noexcept {
  // Applies in every thread and comes before fails(), so a call refused here does not use up a
  // number of the plan.
  if (flags != 0 && !has_rename_flags) {
    errno = EINVAL;
    return -1;
  }
  return fails("renameat2") ? -1 : REAL(renameat2, "")(from_folder, from, to_folder, to, flags);
}

int rename(const char* from, const char* to) noexcept {
  return fails("rename") ? -1 : REAL(rename, "")(from, to);
}

int stat(const char* path, struct stat* status) noexcept {
  if (fails("stat") || REAL(stat, "64")(path, status) != 0)
    return -1;
  cut_to_whole_seconds(*status);
  return 0;
}

int lstat(const char* path, struct stat* status) noexcept {
  if (fails("lstat") || REAL(lstat, "64")(path, status) != 0)
    return -1;
  cut_to_whole_seconds(*status);
  return 0;
}

// Does not ask fails(), because is_file and close come through here and their checks would
// otherwise count as calls of the worker.
int fstat(int fd, struct stat* status) noexcept {
  const int result = REAL(fstat, "64")(fd, status);
  if (result == 0 && is_claimed(*status)) {
    status->st_size = claim.size;
    status->st_blocks = 0;
  }
  if (result == 0)
    cut_to_whole_seconds(*status);
  return result;
}

// As the kernel seeks in a file that knows no holes of its own.
off_t lseek(int fd, off_t offset, int whence) noexcept {
  const auto real = REAL(lseek, "64");
  struct stat status {};
  if ((whence != SEEK_END && whence != SEEK_DATA && whence != SEEK_HOLE) ||
      REAL(fstat, "64")(fd, &status) != 0 || !is_claimed(status))
    return real(fd, offset, whence);
  // Linux likewise reports ENXIO when data or a hole is sought at or beyond the end.
  if (whence != SEEK_END && offset >= claim.size) {
    errno = ENXIO;
    return -1;
  }
  // Each case becomes an absolute position. With a claimed size of 4096, SEEK_DATA from 100 gives
  // 100, SEEK_HOLE from 100 gives 4096 and SEEK_END with -96 gives 4000. The real file may be
  // shorter, as seeking past its end is allowed.
  return real(fd, whence == SEEK_DATA ? offset : claim.size + (whence == SEEK_END ? offset : 0),
              SEEK_SET);
}

int mkdir(const char* path, mode_t mode) noexcept {
  return fails("mkdir") ? -1 : REAL(mkdir, "")(path, mode);
}

int symlink(const char* content, const char* path) noexcept {
  return fails("symlink") ? -1 : REAL(symlink, "")(content, path);
}

ssize_t readlink(const char* path, char* buffer, size_t size) noexcept {
  return fails("readlink") ? -1 : REAL(readlink, "")(path, buffer, size);
}

int unlink(const char* path) noexcept {
  return fails("unlink") ? -1 : REAL(unlink, "")(path);
}

int rmdir(const char* path) noexcept {
  return fails("rmdir") ? -1 : REAL(rmdir, "")(path);
}

int remove(const char* path) noexcept {
  return fails("remove") ? -1 : REAL(remove, "")(path);
}

int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = flags & (O_CREAT | O_TMPFILE) ? va_arg(arguments, mode_t) : 0;
  va_end(arguments);
  return fails("openat", path) ? -1 : REAL(openat, "64")(folder, path, flags, mode);
}

int fstatat(int folder, const char* path, struct stat* status, int flags) noexcept {
  if (fails("fstatat") || REAL(fstatat, "64")(folder, path, status, flags) != 0)
    return -1;
  cut_to_whole_seconds(*status);
  return 0;
}

// Removes files and, with AT_REMOVEDIR, folders, so a plan for "unlinkat" counts both.
int unlinkat(int folder, const char* path, int flags) noexcept {
  return fails("unlinkat") ? -1 : REAL(unlinkat, "")(folder, path, flags);
}

int fchmodat(int folder, const char* path, mode_t mode, int flags) noexcept {
  return fails("fchmodat") ? -1 : REAL(fchmodat, "")(folder, path, mode, flags);
}

int fchownat(int folder, const char* path, uid_t owner, gid_t group, int flags) noexcept {
  return fails("fchownat") ? -1 : REAL(fchownat, "")(folder, path, owner, group, flags);
}

int futimens(int fd, const timespec times[2]) noexcept {
  return fails("futimens") ? -1 : REAL(futimens, "")(fd, times);
}

int mkdirat(int folder, const char* path, mode_t mode) noexcept {
  return fails("mkdirat") ? -1 : REAL(mkdirat, "")(folder, path, mode);
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) noexcept {
  return fails("linkat") ? -1 : REAL(linkat, "")(from_folder, from, to_folder, to, flags);
}

int symlinkat(const char* content, int folder, const char* path) noexcept {
  return fails("symlinkat") ? -1 : REAL(symlinkat, "")(content, folder, path);
}

// On failure the descriptor is not taken over, so the caller still has to close it, as with the
// real function.
DIR* fdopendir(int fd) {
  return fails("fdopendir") ? nullptr : REAL(fdopendir, "")(fd);
}

DIR* opendir(const char* path) {
  return fails("opendir") ? nullptr : REAL(opendir, "")(path);
}

// Null means the end of the folder as well as an error. Only errno tells them apart, so a caller
// has to clear it before the call to notice a strike.
dirent* readdir(DIR* folder) {
  return fails("readdir") ? nullptr : REAL(readdir, "64")(folder);
}
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
