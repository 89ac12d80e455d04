// Running the file that a record describes: a program, or a launcher of either type.
#include "base/kit.h"
#include "vfs/apps/desktop-entries.h"
#include "vfs/apps/korvan-vfs-open-uri.h"
#include "vfs/info/korvan-vfs-info.h"
#include "vfs/system/korvan-vfs-exec.h"
#include "vfs/system/korvan-vfs-util.h"

#include <cerrno>

namespace {

// A link may lead to another link, but a longer chain than this is a circle.
constexpr int max_link_depth = 16;

struct Execution {
  bool run_program() const;
  bool run_launcher() const;
  bool run_application(const ZelkRc* entry) const;
  bool follow_link(const ZelkRc* entry) const;
  bool spawn(const std::optional<Strings>& argv, bool startup_notify, const char* icon) const;

  std::string filename;
  GdkScreen* screen;
  ListView<KorvanVfsPath> paths;
  const char* working_directory;
  GError** error;
};

bool Execution::run_program() const {
  // The program is passed as the name, so that nothing in it is taken for a field code.
  return spawn(korvan_vfs_exec_parse("%c %F", false, paths, nullptr, filename.c_str(), nullptr,
                                     false, error),
               false, nullptr);
}

bool Execution::run_launcher() const {
  const Owned<ZelkRc> entry = open_desktop_entry(filename.c_str());
  if (!entry)
    return _korvan_vfs_set_error_invalid(error, _("Failed to parse file"));

  const std::string_view type = zelk_rc_read_entry_untranslated(entry.get(), "Type", "Application");
  if (type == "Application")
    return run_application(entry.get());
  if (type == "Link")
    return follow_link(entry.get());
  return _korvan_vfs_set_error_invalid(error, _("Invalid desktop file"));
}

bool Execution::run_application(const ZelkRc* entry) const {
  const char* command = desktop_entry_command(entry);
  if (!command)
    return _korvan_vfs_set_error_invalid(error, _("No Exec field specified"));

  const bool with_variables = command != zelk_rc_read_entry_untranslated(entry, "Exec", nullptr);
  const char* name = zelk_rc_read_entry(entry, "Name", nullptr);
  const char* icon = zelk_rc_read_entry_untranslated(entry, "Icon", nullptr);
  const bool terminal = zelk_rc_read_bool_entry(entry, "Terminal", false);
  const bool startup_notify = zelk_rc_read_bool_entry(entry, "StartupNotify", false) ||
                              zelk_rc_read_bool_entry(entry, "X-KDE-StartupNotify", false);
  return spawn(korvan_vfs_exec_parse(command, with_variables, paths, icon, name, filename.c_str(),
                                     terminal, error),
               startup_notify, icon);
}

bool Execution::follow_link(const ZelkRc* entry) const {
  const char* url = zelk_rc_read_entry_untranslated(entry, "URL", nullptr);
  if (!url)
    return _korvan_vfs_set_error_invalid(error, _("No URL field specified"));

  static int depth = 0;
  if (depth == max_link_depth)
    return set_errno_error(error, ELOOP);
  ++depth;
  const ScopeExit leave([] { --depth; });
  return korvan_vfs_mime_open_URI(url, screen, error);
}

bool Execution::spawn(const std::optional<Strings>& argv, bool startup_notify,
                      const char* icon) const {
  if (!argv)
    return false;
  const std::string folder =
      folder_of_first(paths).value_or(take_text(g_path_get_dirname(filename.c_str())));
  return korvan_vfs_exec_on_screen(screen, working_directory ? working_directory : folder.c_str(),
                                   *argv, nullptr, G_SPAWN_SEARCH_PATH, startup_notify, icon,
                                   error);
}

} // namespace

bool korvan_vfs_info_execute(const KorvanVfsInfo* info, GdkScreen* screen,
                             ListView<KorvanVfsPath> paths, const char* working_directory,
                             GError** error) {
  g_return_val_if_fail(info != nullptr, false);
  g_return_val_if_fail(error == nullptr || *error == nullptr, false);
  g_return_val_if_fail(screen == nullptr || GDK_IS_SCREEN(screen), false);
  g_return_val_if_fail(working_directory == nullptr || g_path_is_absolute(working_directory),
                       false);

  const OptionalText filename =
      _korvan_vfs_path_translate_dup_string(info->path, KORVAN_VFS_PATH_SCHEME_FILE, error);
  if (!filename)
    return false;
  const Execution execution{*filename, screen, paths, working_directory, error};
  return korvan_vfs_info_is_launcher(info) ? execution.run_launcher() : execution.run_program();
}
