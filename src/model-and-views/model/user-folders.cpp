/*
 * Gives a special folder's English name, its label and its path. The label is the English name,
 * translated while the process's message locale is switched to the one saved in the user's
 * configuration; the path is the configured one or is made from the English name.
 */
#include "model-and-views/model/user-folders.h"

#include "base/kit.h"
#include "util/zelk-utils.h"

#include <array>
#include <clocale>

namespace {

constexpr const char* names_domain = "xdg-user-dirs";

// In the order of GUserDirectory.
constexpr std::array<const char*, G_USER_N_DIRECTORIES> default_names{
    "Desktop", "Documents", "Download", "Music", "Pictures", "Public", "Templates", "Videos"};

OptionalText user_folders_locale() {
  const OptionalText content =
      read_file(join_path(g_get_user_config_dir(), "user-dirs.locale").c_str());
  // Without the file the session's locale stays in force; an empty file means "C", which leaves
  // the name in English.
  if (!content)
    return std::nullopt;
  const std::string_view name = trimmed(*content);
  return std::string(name.empty() ? "C" : name);
}

} // namespace

const char* user_folder_name(GUserDirectory which) {
  return default_names.at(which);
}

std::string user_folder_label(GUserDirectory which) {
  bindtextdomain(names_domain, "/usr/share/locale");
  bind_textdomain_codeset(names_domain, "UTF-8");

  // A copy, because a later setlocale() may overwrite the text it returned before.
  const std::string session_locale = setlocale(LC_MESSAGES, nullptr);
  const ScopeExit restore([&] { setlocale(LC_MESSAGES, session_locale.c_str()); });
  if (const OptionalText locale = user_folders_locale())
    setlocale(LC_MESSAGES, locale->c_str());
  // The returned string is built before `restore` runs, so the lookup still happens in the
  // folders' locale.
  return dgettext(names_domain, user_folder_name(which));
}

std::string user_folder_path(GUserDirectory which) {
  const char* configured = g_get_user_special_dir(which);
  return configured ? configured : join_path(zelk_get_homedir(), user_folder_name(which));
}
