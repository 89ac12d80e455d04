#include "util/zelk-utils.h"

#include "base/files.h"
#include "base/i18n.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

constexpr char default_codeset[] = "UTF-8";
constexpr size_t max_variable_name = 255;
constexpr size_t max_expansion = 2047;
constexpr size_t password_entry_size = size_t{16} * 1024;

// The errno value; 0 also when the folder is there already.
int make_folder(const std::string& path, mode_t mode, mode_t at_least = 0) {
  const int code = mkdir(path.c_str(), mode) == 0 ? 0 : errno;
  struct stat status {};
  if (stat(path.c_str(), &status) != 0)
    return code;
  // Changing the umask instead would affect the files that other threads are creating.
  if (code == 0 && (status.st_mode & at_least) != at_least)
    chmod(path.c_str(), (status.st_mode & ALLPERMS) | at_least);
  return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

int make_hierarchy(std::string path, mode_t mode) {
  while (path.size() > 1 && path.ends_with('/'))
    path.pop_back();
  for (size_t end = path.find('/', 1); end != path.npos; end = path.find('/', end + 1))
    if (const int code = make_folder(path.substr(0, end), ACCESSPERMS, S_IWUSR | S_IXUSR))
      return code;
  return make_folder(path, mode);
}

char* format_path(char* buffer, size_t size, const char* folder, const char* format,
                  va_list arguments) G_GNUC_PRINTF(4, 0);

char* format_path(char* buffer, size_t size, const char* folder, const char* format,
                  va_list arguments) {
  const std::string path = folder + ("/" + format_text_list(format, arguments));
  return g_strlcpy(buffer, path.c_str(), size) < size ? buffer : nullptr;
}

// Replaces "~" or "~user" at the start of the text, which it shortens by as much.
std::string take_home_prefix(std::string_view& text) {
  if (!text.starts_with('~'))
    return {};
  const std::string user(text.substr(1, text.find('/') - 1));
  const OptionalText home = user.empty() ? zelk_get_homedir() : zelk_get_homedir_of(user.c_str());
  if (home)
    text.remove_prefix(user.size() + 1);
  return home.value_or("");
}

const char* variable_value(const std::string& name, const char* const* envp) {
  if (name.empty() || name.size() > max_variable_name)
    return nullptr;
  const char* given = g_environ_getenv(const_cast<char**>(envp), name.c_str());
  return given ? given : g_getenv(name.c_str());
}

} // namespace

bool zelk_mkdirhier(const char* path, mode_t mode, GError** error) {
  g_return_val_if_fail(path != nullptr, false);

  const int code = make_hierarchy(path, mode);
  if (code == 0)
    return true;
  _zelk_i18n_init();
  g_set_error(error, G_FILE_ERROR, g_file_error_from_errno(code),
              _("Error creating directory '%s': %s"), path, g_strerror(code));
  errno = code;
  return false;
}

void zelk_textdomain(const char* package, const char* localedir, const char* codeset) {
  g_return_if_fail(package != nullptr);
  g_return_if_fail(localedir != nullptr);

  bindtextdomain(package, localedir);
  bind_textdomain_codeset(package, codeset ? codeset : default_codeset);
  textdomain(package);
}

void _zelk_i18n_init() {
  // A domain that nobody has bound is looked for in /usr/share/locale as it is.
  [[maybe_unused]] static const char* const codeset =
      bind_textdomain_codeset(GETTEXT_PACKAGE, default_codeset);
}

const char* zelk_get_homedir() {
  const char* home = g_get_home_dir();
  if (!home) {
    g_printerr("Unable to determine users home directory\n");
    exit(EXIT_FAILURE);
  }
  return home;
}

const char* zelk_get_userdir() {
  static const std::string folder = [] {
    std::string name =
        optional_text(g_getenv("ZELK4HOME")).value_or(join_path(zelk_get_homedir(), ".zelk4"));
    zelk_mkdirhier(name.c_str(), S_IRWXU, nullptr);
    return name;
  }();
  return folder.c_str();
}

OptionalText zelk_get_homedir_of(const char* user_name) {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[password_entry_size];
  getpwnam_r(user_name, &entry, buffer, sizeof buffer, &found);
  return optional_text(found ? found->pw_dir : nullptr);
}

char* zelk_get_homefile_r(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char* result = format_path(buffer, size, zelk_get_homedir(), format, arguments);
  va_end(arguments);
  return result;
}

char* zelk_get_userfile_r(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char* result = format_path(buffer, size, zelk_get_userdir(), format, arguments);
  va_end(arguments);
  return result;
}

const char* zelk_version_string() {
  return "4.6.2";
}

int zelk_putenv(const char* assignment) {
  g_return_val_if_fail(assignment != nullptr, -1);

  const char* equals = strchr(assignment, '=');
  return equals ? setenv(std::string(assignment, equals).c_str(), equals + 1, true)
                : unsetenv(assignment);
}

int zelk_setenv(const char* name, const char* value, bool overwrite) {
  g_return_val_if_fail(name != nullptr && value != nullptr, -1);
  return setenv(name, value, overwrite);
}

void zelk_unsetenv(const char* name) {
  g_unsetenv(name);
}

std::string zelk_gethostname() {
  char name[HOST_NAME_MAX + 1];
  if (gethostname(name, sizeof name) != 0)
    g_error("Unable to determine your hostname: %s", g_strerror(errno));
  return name;
}

std::string zelk_expand_variables(const char* command, const char* const* envp) {
  g_return_val_if_fail(command != nullptr, "");

  std::string_view rest = command;
  std::string result = take_home_prefix(rest);
  for (size_t dollar = rest.find('$'); dollar != rest.npos; dollar = rest.find('$')) {
    result += rest.substr(0, dollar);
    rest.remove_prefix(dollar + 1);
    const std::string name(rest.begin(),
                           std::ranges::find_if(rest, [](char c) { return !g_ascii_isalnum(c); }));
    const char* value = variable_value(name, envp);
    result += value ? value : "$" + name;
    rest.remove_prefix(name.size());
  }
  return result.append(rest).substr(0, max_expansion);
}
