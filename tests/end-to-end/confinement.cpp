/*
 * Builds a Landlock ruleset and puts it on the calling thread. Handling a right forbids it
 * everywhere, and each call of allow then gives some rights back beneath certain paths. Reading
 * files is not handled, so libraries and settings load without a rule.
 */
#include "end-to-end/confinement.h"

#include "base/files.h"
#include "support/sandbox.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <dlfcn.h>

namespace {

// The first version that lets a file move from one folder to another.
constexpr long needed_version = 2;

constexpr __u64 may_run = LANDLOCK_ACCESS_FS_EXECUTE;
constexpr __u64 may_list = LANDLOCK_ACCESS_FS_READ_DIR;
constexpr __u64 may_write = LANDLOCK_ACCESS_FS_WRITE_FILE;
constexpr __u64 may_change =
    may_list | may_write | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
    LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
    LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_SYM | LANDLOCK_ACCESS_FS_REFER;

// Rules add up: the sandbox's bin gets may_change from one call and may_run from another. A path
// that does not open gets no rule of its own.
void allow(const Descriptor& rules, __u64 access, const Strings& paths) {
  for (const std::string& path : paths) {
    const Descriptor place(open(path.c_str(), O_PATH | O_CLOEXEC));
    const landlock_path_beneath_attr rule{access, place.get()};
    if (place && syscall(SYS_landlock_add_rule, rules.get(), LANDLOCK_RULE_PATH_BENEATH, &rule, 0))
      g_error("Failed to allow %s: %s", path.c_str(), g_strerror(errno));
  }
}

// Starting a dynamically linked program also executes its loader, which therefore needs may_run.
// AT_BASE is the address where the kernel put it, and dladdr turns that into a path.
std::string dynamic_loader() {
  Dl_info loader{};
  dladdr(reinterpret_cast<void*>(getauxval(AT_BASE)), &loader);
  return or_empty(loader.dli_fname);
}

} // namespace

// An error gives -1, which is below the needed version as well.
bool can_confine() {
  return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >=
         needed_version;
}

void confine_this_thread() {
  const landlock_ruleset_attr limited{may_run | may_change};
  const Descriptor rules(int(syscall(SYS_landlock_create_ruleset, &limited, sizeof limited, 0)));
  allow(rules, may_change,
        {in_home(), in_sandbox("tmp"), in_sandbox("logs"), in_sandbox("bin"),
         g_get_user_config_dir(), g_get_user_cache_dir(), g_get_user_data_dir()});
  // The kernel refuses folder rights for anything but a folder, so this gets may_write alone.
  allow(rules, may_write, {"/dev/null"});
  allow(rules, may_list,
        {join_path(take_text(g_path_get_dirname(sorbanel_executable().c_str())), ".."),
         "/usr/share", "/usr/lib", "/etc/fonts", "/proc"});
  allow(rules, may_run,
        {sorbanel_executable(), in_sandbox("bin"), dynamic_loader(), "/bin/sh", "/bin/cat"});
  // Without no_new_privs the kernel turns an unprivileged thread's ruleset away.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) || syscall(SYS_landlock_restrict_self, rules.get(), 0))
    g_error("Failed to confine the thread: %s", g_strerror(errno));
}
