#include "support/sandbox.h"

#include "base/files.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr char sandbox_variable[] = "SORBANEL_SANDBOX";
constexpr char end_of_run = '\036';
// Enough for the name of a function, which is all that is asked for.
constexpr size_t symbol_buffer_size = 256;

void require(bool done, const char* what, std::string_view path) {
  if (!done)
    g_error("Failed to %s %s: %s", what, std::string(path).c_str(), g_strerror(errno));
}

std::string shared_memory_twin(const fs::path& sandbox) {
  return "/dev/shm" / sandbox.filename();
}

std::string absolute(std::string_view path) {
  return path.starts_with('/') ? std::string(path) : in_home(path);
}

std::string with_parents(std::string_view path) {
  std::string result = absolute(path);
  fs::create_directories(fs::path(result).parent_path());
  return result;
}

// chmod and rm cope with closed folders and with trees deeper than a path may be long.
void remove_by_force(const std::string& path) {
  const std::string quoted = take_text(g_shell_quote(path.c_str()));
  const std::string remove = "rm -rf " + quoted + " 2>/dev/null";
  std::ignore =
      std::system((remove + " || { chmod -R u+rwx " + quoted + "; " + remove + "; }").c_str());
}

// The sandbox's "bin" comes first, so that its stand-ins take the place of outside programs.
std::string search_path(std::string_view programs) {
  return make_folder(in_sandbox("bin")) + ":" + std::string(programs) + ":/usr/bin:/bin";
}

// The sanitizers read their options before main(), so these are set for the process to come.
void configure_sanitizers() {
  g_setenv("G_SLICE", "always-malloc", FALSE);
  // GLib has no frame pointers, so to the quick unwinder the toolkit's leaks and ours look the
  // same. The toolkit is not instrumented, so only a freed block filled with a pointer to nowhere
  // makes it crash where it reads one, instead of going on with what was left there.
  g_setenv("ASAN_OPTIONS",
           "fast_unwind_on_malloc=0:malloc_context_size=11:max_free_fill_size=4096:"
           "free_fill_byte=190",
           FALSE);
  g_setenv("UBSAN_OPTIONS", "print_stacktrace=1", FALSE);
  for (const auto& [variable, file] :
       {std::pair{"LSAN_OPTIONS", "leaks"}, {"TSAN_OPTIONS", "races"}}) {
    // Copied to where an unprivileged process can read them too.
    const std::string name = std::string(file) + ".supp";
    const std::string copy =
        make_file(in_sandbox(name), content_of(in_source_tree("tests/support/" + name)));
    g_setenv(variable, ("print_suppressions=0:suppressions=" + copy).c_str(), FALSE);
  }
}

// The sanitizers name the frames of their reports, which their suppressions match, from the files
// of the executable and its libraries. They read them all at the first request and keep what they
// read, so asking once while root lets them name the frames too where the build tree is closed to
// the new user.
[[gnu::noinline]] void read_symbols_while_privileged() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  std::array<char, symbol_buffer_size> name{};
  __sanitizer_symbolize_pc(__builtin_return_address(0), "%f", name.data(), name.size());
#endif
}

// Whether the user can run the program and read its data where they were built. The program is
// as large as a few hundred test sandboxes, so it is copied only where it must be.
bool can_run_the_build(uid_t user, gid_t group) {
  const std::string program = in_build_tree("bin/Sorbanel");
  const std::string data = in_build_tree("share");
  const pid_t child = fork();
  if (child == 0) {
    const bool can = setgroups(0, nullptr) == 0 && setgid(group) == 0 && setuid(user) == 0 &&
                     access(program.c_str(), X_OK) == 0 && access(data.c_str(), R_OK | X_OK) == 0;
    _exit(can ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  int status = 0;
  return child > 0 && TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child &&
         WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// Whatever a test mounts is gone with its process, also when it fails before it can unmount.
void keep_mounts_to_itself() {
  if (geteuid() == 0 && unshare(CLONE_NEWNS) == 0)
    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

} // namespace

int run_in_new_sandbox(const Strings& arguments) {
  std::string sandbox = "/tmp/sorbanel-test-XXXXXX";
  require(g_mkdtemp_full(sandbox.data(), 0755), "create", sandbox);

  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    keep_mounts_to_itself();
    g_setenv(sandbox_variable, sandbox.c_str(), TRUE);
    if (is_sanitized)
      configure_sanitizers();
    execv(fs::read_symlink("/proc/self/exe").c_str(), to_strv(arguments).get());
    _exit(EXIT_FAILURE);
  }

  int status = 0;
  TEMP_FAILURE_RETRY(waitpid(child, &status, 0));
  kill(-child, SIGTERM);
  remove_by_force(sandbox);
  if (fs::exists(shared_memory_twin(sandbox)))
    remove_by_force(shared_memory_twin(sandbox));
  if (WIFSIGNALED(status))
    g_printerr("Ended by a signal: %s\n", g_strsignal(WTERMSIG(status)));
  return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

bool enter_sandbox() {
  if (!g_getenv(sandbox_variable))
    return false;

  for (const std::string& name : take_strings(g_listenv()))
    for (const char* prefix :
         {"XDG_", "LC_", "LANG", "GTK", "DISPLAY", "DBUS_", "DESKTOP_", "ZELK4"})
      if (name.starts_with(prefix))
        g_unsetenv(name.c_str());

  umask(022);
  const std::pair<const char*, std::string> environment[] = {
      {"HOME", make_folder(in_home())},
      {"TMPDIR", make_folder(in_sandbox("tmp"))},
      {"PATH", search_path(in_build_tree("bin"))},
      {"XDG_CONFIG_HOME", in_home(".config")},
      {"XDG_CACHE_HOME", in_home(".cache")},
      {"XDG_DATA_HOME", in_home(".local/share")},
      {"XDG_CONFIG_DIRS", in_sandbox("etc")},
      {"XDG_DATA_DIRS", "/usr/share"},
      {"LANG", "C.UTF-8"},
      {"TZ", "UTC"},
      {"GIO_USE_VFS", "local"},
      {"GSETTINGS_BACKEND", "memory"},
      {"NO_AT_BRIDGE", "1"},
  };
  for (const auto& [name, value] : environment)
    g_setenv(name, value.c_str(), TRUE);
  std::setlocale(LC_ALL, "");
  fs::current_path(in_home());
  return true;
}

void forward_internal_command(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--internal-command") {
    execv(sorbanel_executable().c_str(), argv);
    require(false, "run", sorbanel_executable());
  }
}

void become_unprivileged(const Strings& kept_by_root) {
  if (geteuid() != 0)
    return;

  const passwd* nobody = getpwnam("nobody");
  const uid_t user = nobody->pw_uid;
  const gid_t group = nobody->pw_gid;
  const std::string sandbox = g_getenv(sandbox_variable);

  // The build tree may lie where only root can go. Then the program runs from a copy, and its own
  // desktop entries, which call it by its bare name, find that copy in PATH.
  if (!can_run_the_build(user, group)) {
    fs::create_directories(in_sandbox("prefix"));
    for (const char* folder : {"bin", "share"})
      if (fs::exists(in_build_tree(folder)))
        fs::copy(in_build_tree(folder), in_sandbox("prefix") / fs::path(folder),
                 fs::copy_options::recursive);
    g_setenv("PATH", search_path(in_sandbox("prefix/bin")).c_str(), TRUE);
  }
  read_symbols_while_privileged();

  for (const std::string& top : {sandbox, make_folder(shared_memory_twin(sandbox))}) {
    require(lchown(top.c_str(), user, group) == 0, "hand over", top);
    for (const auto& entry : fs::recursive_directory_iterator(top))
      require(lchown(entry.path().c_str(), user, group) == 0, "hand over", entry.path().native());
  }
  for (const std::string& path : kept_by_root)
    require(lchown(path.c_str(), 0, 0) == 0, "keep", path);
  require(setgroups(0, nullptr) == 0 && setgid(group) == 0 && setuid(user) == 0, "become",
          "nobody");
  // Changing the user closes /proc/self and keeps the leak checker out.
  prctl(PR_SET_DUMPABLE, 1);
}

std::string in_sandbox(std::string_view name) {
  return join_path(g_getenv(sandbox_variable), name);
}

std::string in_home(std::string_view name) {
  return name.empty() ? in_sandbox("home") : join_path(in_sandbox("home"), name);
}

std::string in_build_tree(std::string_view name) {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

std::string in_source_tree(std::string_view name) {
  return join_path(trimmed(content_of(in_build_tree("tests/source-folder"))), name);
}

std::string sorbanel_executable() {
  const std::string copy = in_sandbox("prefix/bin/Sorbanel");
  return exists(copy) ? copy : in_build_tree("bin/Sorbanel");
}

std::string other_file_system() {
  std::string folder = make_folder(shared_memory_twin(g_getenv(sandbox_variable))) + "/XXXXXX";
  require(g_mkdtemp_full(folder.data(), 0755), "create", folder);
  return folder;
}

std::string make_folder(std::string_view path) {
  std::string result = absolute(path);
  fs::create_directories(result);
  return result;
}

std::string make_file(std::string_view path, std::string_view content, mode_t mode) {
  std::string result = with_parents(path);
  const Descriptor file(open(result.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  require(file && write_all(file.get(), content) && fchmod(file.get(), mode) == 0, "write", result);
  return result;
}

std::string make_link(std::string_view path, std::string_view target) {
  std::string result = with_parents(path);
  fs::create_symlink(target, result);
  return result;
}

std::string make_large_folder(std::string_view path, int count) {
  std::string folder = make_folder(path);
  for (int i = 0; i < count; ++i) {
    const std::string file = format_text("%s/file-%06d.txt", folder.c_str(), i);
    require(mknod(file.c_str(), S_IFREG | 0644, 0) == 0, "create", file);
  }
  return folder;
}

void remove_tree(std::string_view path) {
  fs::remove_all(absolute(path));
}

bool exists(std::string_view path) {
  struct stat status {};
  return lstat(absolute(path).c_str(), &status) == 0;
}

std::string content_of(std::string_view path) {
  return read_file(absolute(path).c_str()).value_or("<missing>");
}

Strings names_in(std::string_view folder) {
  Strings names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(absolute(folder), ignored))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

RecordingProgram::RecordingProgram(std::string_view name)
    : path_(make_file(join_path(in_sandbox("bin"), name),
                      "#!/bin/sh\n"
                      "{ [ $# = 0 ] || printf '%s\\0' \"$@\"; printf '\\036'; } > \"$0.$$\"\n"
                      "cat \"$0.$$\" >> \"$0.runs\"\n",
                      0755)) {}

std::vector<Strings> RecordingProgram::runs() const {
  const std::string record = read_file((path_ + ".runs").c_str()).value_or("");
  std::vector<Strings> runs;
  for (const std::string_view run : split(record, end_of_run)) {
    const auto arguments = split(run, '\0');
    runs.emplace_back(arguments.begin(), arguments.end() - 1);
  }
  runs.pop_back();
  return runs;
}
