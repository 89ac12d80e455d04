#include "vfs/apps/desktop-entries.h"

#include "vfs/system/command-template.h"
#include "vfs/system/extra-resource.h"
#include "vfs/system/file-limit.h"
#include "vfs/system/korvan-vfs-internal-command.h"
#include "vfs/system/korvan-vfs-util.h"

Owned<ZelkRc> open_desktop_entry(const char* path) {
  Owned<ZelkRc> entry = zelk_rc_simple_open(path, true, desktop_entry_size_limit);
  if (entry)
    zelk_rc_set_group(entry.get(), desktop_entry_group);
  return entry;
}

const char* desktop_entry_command(const ZelkRc* entry) {
  for (const char* key : {"X-Sorbanel-Command-Exec", "X-Sorbanel-Env-Exec", "Exec"})
    if (const char* command = zelk_rc_read_entry_untranslated(entry, key, nullptr))
      return command;
  return nullptr;
}

OptionalText desktop_entry_missing_program(const ZelkRc* entry) {
  const char* command =
      zelk_rc_read_entry_untranslated(entry, "TryExec", desktop_entry_command(entry));
  Owned<char*> words;
  if (!command || !g_shell_parse_argv(command, nullptr, out(words), nullptr))
    return std::nullopt;
  std::string program = expand_environment(*words);
  if (korvan_vfs_is_internal_command(program.c_str()) || find_program(program.c_str()))
    return std::nullopt;
  return program;
}

OptionalText find_desktop_entry(std::string desktop_id) {
  while (true) {
    const std::string name = "applications/" + desktop_id;
    OptionalText path = extra_resource_lookup(ZELK_RESOURCE_DATA, name.c_str());
    const size_t hyphen = desktop_id.find('-');
    if (path || hyphen == desktop_id.npos)
      return path;
    desktop_id[hyphen] = '/';
  }
}

OptionalText user_applications_folder() {
  return zelk_resource_save_location(ZELK_RESOURCE_DATA, "applications/", true);
}

bool update_desktop_database(const std::string& folder, GError** error) {
  return g_spawn_sync(nullptr, to_strv({desktop_database_updater, folder}).get(), nullptr,
                      G_SPAWN_SEARCH_PATH, _korvan_vfs_give_back_file_limit, nullptr, nullptr,
                      nullptr, nullptr, error);
}

OptionalText find_program(const char* name) {
  return take_optional_text(g_find_program_in_path(name));
}

std::string program_word(const std::string& path) {
  if (path.find_first_not_of(G_CSET_a_2_z G_CSET_A_2_Z G_CSET_DIGITS "/._+-") == path.npos)
    return path;
  return "/" + take_text(g_shell_quote(path.c_str() + 1));
}
