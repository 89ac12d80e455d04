#include "vfs/apps/korvan-vfs-open-uri.h"

#include "base/kit.h"
#include "vfs/apps/desktop-entries.h"
#include "vfs/apps/korvan-vfs-mime-handler.h"
#include "vfs/apps/mail-readers.h"
#include "vfs/system/korvan-vfs-exec.h"

#include <algorithm>

namespace {

constexpr const char* browser_category = "WebBrowser";
constexpr const char* mail_category = "MailReader";
constexpr const char* terminal_category = "TerminalEmulator";

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

const char* category_of(const char* protocol) {
  if (is_one_of(protocol, {"http", "https", "gopher", "ftp"}))
    return browser_category;
  return g_str_equal(protocol, "mailto") ? mail_category : protocol;
}

// In the order of preference.
Strings known_programs(std::string_view category) {
  if (category == browser_category)
    return {"sensible-browser",
            "firefox",
            "iceweasel",
            "mozilla",
            "seamonkey",
            "epiphany",
            "chromium",
            "konqueror",
            "galeon",
            "chrome",
            "opera",
            "netscape",
            "safari",
            "dillo",
            "midori",
            "encompass",
            "links",
            "lynx",
            "w3m"};
  if (category == terminal_category)
    return {"x-terminal-emulator", "xterm", "urxvt",          "gnome-terminal", "konsole",
            "lxterminal",          "rxvt",  "zelk4-terminal", "Eterm",          "aterm"};
  return category == mail_category ? known_mail_readers() : Strings();
}

struct Terminal {
  std::string path;
  const char* execute_switch;
};

std::optional<Terminal> preferred_terminal() {
  const OptionalText name = korvan_vfs_get_default_protocol_handler(terminal_category);
  if (!name)
    return std::nullopt;
  const bool is_eterm = is_one_of(*name, {"eterm", "Eterm"});
  const OptionalText path = find_program(is_eterm ? "Eterm" : name->c_str());
  if (!path)
    return std::nullopt;
  if (is_eterm)
    return Terminal{*path, "--exec"};
  return Terminal{*path, is_one_of(*name, {"gnome-terminal", "zelk4-terminal"}) ? "-x" : "-e"};
}

// The helpers file may name a role, as in "opera-browser", where the program is plain "opera".
OptionalText find_helper(const std::string& name) {
  if (OptionalText path = find_program(name.c_str()))
    return path;
  for (const std::string_view role : {"-browser", "-mailer", "-navigator"})
    if (name.ends_with(role))
      return find_program(name.substr(0, name.size() - role.size()).c_str());
  return std::nullopt;
}

// A program outside the usual folders tends to look for its files beside itself.
OptionalText working_folder_for(const std::string& program) {
  std::string folder = take_text(g_path_get_dirname(program.c_str()));
  return folder.ends_with("/bin") ? std::nullopt : OptionalText(std::move(folder));
}

bool fail_missing(GError** error, const std::string& message) {
  g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_NOENT, message.c_str());
  return false;
}

bool run_helper(const std::string& name, const char* uri, GdkScreen* screen, GError** error) {
  const OptionalText program = find_helper(name);
  if (!program)
    return fail_missing(error, format_text(_("The program \"%s\" is not installed"), name.c_str()));

  Strings argv = compose_arguments(name, uri).value_or(Strings{uri});
  argv.insert(argv.begin(), *program);
  if (is_one_of(name, {"mutt", "w3m", "lynx", "links"})) {
    const auto terminal = preferred_terminal();
    if (!terminal)
      return fail_missing(error, _("No terminal emulator found"));
    argv.insert(argv.begin(), {terminal->path, terminal->execute_switch});
  }
  return korvan_vfs_exec_on_screen(screen, c_str(working_folder_for(*program)), argv, nullptr,
                                   G_SPAWN_DEFAULT, false, nullptr, error);
}

bool open_file(const char* uri, GdkScreen* screen, GError** error) {
  const DefaultExecResult result =
      korvan_vfs_mime_handler_default_exec(uri, nullptr, screen, error);
  if (result == DefaultExecResult::no_application)
    return fail_missing(error, format_text(_("No application is set to open \"%s\""), uri));
  return result == DefaultExecResult::started;
}

std::string scheme_of(std::string_view uri) {
  const size_t end = uri.find_first_of(":/");
  return end != std::string_view::npos && uri[end] == ':' ? std::string(uri.substr(0, end))
                                                          : "file";
}

} // namespace

bool korvan_vfs_mime_open_URI(const char* URI, GdkScreen* screen, GError** error) {
  return korvan_vfs_mime_open_URI_as(URI, screen, nullptr, error);
}

bool korvan_vfs_mime_open_URI_as(const char* URI, GdkScreen* screen, const char* scheme,
                                 GError** error) {
  g_return_val_if_fail(URI != nullptr, false);
  const std::string protocol = scheme ? scheme : scheme_of(URI);
  if (protocol == "file")
    return open_file(URI, screen, error);
  if (const OptionalText helper = korvan_vfs_get_default_protocol_handler(protocol.c_str()))
    return run_helper(*helper, URI, screen, error);
  return fail_missing(
      error, format_text(_("No program is set to open \"%s\" addresses"), protocol.c_str()));
}

OptionalText korvan_vfs_get_default_protocol_handler(const char* protocol) {
  g_return_val_if_fail(protocol != nullptr, std::nullopt);
  const char* category = category_of(protocol);
  if (const auto helpers = zelk_rc_config_open(ZELK_RESOURCE_CONFIG, "zelk4/helpers.rc", true))
    for (const char* key : {protocol, category})
      if (const char* name = zelk_rc_read_entry_untranslated(helpers.get(), key, nullptr))
        return name;
  for (const std::string& name : known_programs(category))
    if (find_program(name.c_str()))
      return name;
  return std::nullopt;
}

OptionalText korvan_vfs_get_terminal_command() {
  const auto terminal = preferred_terminal();
  if (!terminal)
    return std::nullopt;
  return program_word(terminal->path) + " " + terminal->execute_switch + " ";
}
