#include "vfs/apps/desktop-entries.h"

#include "vfs/system/extra-resource.h"
#include "vfs/system/korvan-vfs-internal-command.h"
#include "vfs/system/korvan-vfs-util.h"

#include <algorithm>

namespace {

constexpr auto npos = std::string_view::npos;

// Consumes what follows a '$', if that is a name.
OptionalText take_variable_name(std::string_view& text) {
  const size_t brace = text.starts_with('{') ? 1 : 0;
  const std::string_view rest = text.substr(brace);
  const std::string_view name =
      rest.substr(0, rest.find_first_not_of(G_CSET_a_2_z G_CSET_A_2_Z G_CSET_DIGITS "_"));
  if (name.empty() || (brace && !rest.substr(name.size()).starts_with('}')))
    return std::nullopt;
  text.remove_prefix(name.size() + 2 * brace);
  return std::string(name);
}

char take_character(std::string_view& text) {
  return std::exchange(text, text.substr(1)).front();
}

} // namespace

Owned<ZelkRc> open_desktop_entry(const char* path) {
  Owned<ZelkRc> entry = zelk_rc_simple_open(path, true);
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
    if (path || hyphen == npos)
      return path;
    desktop_id[hyphen] = '/';
  }
}

OptionalText user_applications_folder() {
  return zelk_resource_save_location(ZELK_RESOURCE_DATA, "applications/", true);
}

bool update_desktop_database(const std::string& folder, GError** error) {
  return g_spawn_sync(nullptr, to_strv({desktop_database_updater, folder}).get(), nullptr,
                      G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, nullptr, error);
}

std::string expand_environment(std::string_view text) {
  std::string expanded;
  while (!text.empty()) {
    const char character = take_character(text);
    if (character == '\\' && !text.empty())
      expanded += take_character(text);
    else if (const OptionalText name = character == '$' ? take_variable_name(text) : std::nullopt)
      expanded += or_empty(g_getenv(name->c_str()));
    else
      expanded += character;
  }
  return expanded;
}

OptionalText find_program(const char* name) {
  return take_optional_text(g_find_program_in_path(name));
}

std::string program_word(const std::string& path) {
  if (path.find_first_not_of(G_CSET_a_2_z G_CSET_A_2_Z G_CSET_DIGITS "/._+-") == npos)
    return path;
  return "/" + take_text(g_shell_quote(path.c_str() + 1));
}
