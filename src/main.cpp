// Start-up and shutdown.
#include "base/kit.h"
#include "config.h"
#include "extensions/korvanx-provider-factory.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-stock.h"
#include "model-and-views/model/korvan-util.h"
#include "plugins/builtin-plugins.h"
#include "tools/tools.h"
#include "util/zelk-utils.h"
#include "vfs/korvan-vfs.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "vfs/system/korvan-vfs-internal-command.h"
#include "widgets/kit/vanished-windows.h"
#include "widgets/vyo-utils.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/korvan-preferences-dialog.h"
#include "window-and-dialogs/window/korvan-window.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace {

// N_() only marks the text for translation. The version text and the icon name use it as it
// stands; g_set_application_name() gets the translated form.
constexpr const char* program_name = N_("Sorbanel");

// The flags are gboolean, not bool, because the option parser writes a whole gboolean through the
// address it is given.
struct Options {
  gboolean bulk_rename = FALSE;
  gboolean bulk_rename_native = FALSE;
  gboolean settings = FALSE;
  gboolean desktop = FALSE;
  gboolean daemon = FALSE;
  gboolean quit = FALSE;
  gboolean version = FALSE;
  Strings names;
};

// The directories are initialised before the data directory is looked up. main() later takes the
// folder of the translations from the same place.
void locate_installation(const char* argv0) {
  korvan_vfs_set_self_exe(argv0);
  korvan_vfs_install_dirs_init(argv0, KORVAN_VFS_INSTALL_DIR_BINDIR);
  vyo_set_data_dir(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_DATADIR));
}

// Each name is what follows --internal-command on the command line, and its function then runs in
// place of the application.
void register_tools() {
  korvan_vfs_internal_commands_init({
      {"sorbanel_vfs_mime_cleaner_1", mime_cleaner_main},
      {"sorbanel_sendto_email", sendto_email_main},
      {"sorbanel_vfs_pixbuf_thumbnailer_1", pixbuf_thumbnailer_main},
      {"sorbanel_vfs_font_thumbnailer_1", font_thumbnailer_main},
  });
}

// Stores the address of `value`, so the Options object must stay where it is until parsing has
// ended. A letter of 0 means no short form.
GOptionEntry flag_option(const char* name, char letter, gboolean& value, const char* description) {
  return {name, letter, 0, G_OPTION_ARG_NONE, &value, description, nullptr};
}

// Takes an argument, and does nothing with it.
GOptionEntry ignored_option(const char* name, int flags, const char* description) {
  // Without a no-argument flag, the parser consumes the next word for the callback, so
  // "--sm-client-id 5" does not leave "5" behind as a file name. TRUE reports success.
  const GOptionArgFunc ignore = [](const char*, const char*, gpointer, GError**) -> gboolean {
    return TRUE;
  };
  return {name,        0,      flags, G_OPTION_ARG_CALLBACK, std::bit_cast<gpointer>(ignore),
          description, nullptr};
}

auto option_table(Options& options) {
  return std::array{
      ignored_option("internal-command", 0, N_("Invoke the specified internal command")),
      flag_option("bulk-rename", 'B', options.bulk_rename,
                  N_("Open the bulk rename dialog in standalone mode")),
      flag_option("bulk-rename-native", 'N', options.bulk_rename_native,
                  N_("Open the bulk rename dialog as if it were launched from Korvan")),
      flag_option("settings", 'S', options.settings, N_("Show the preferences dialog")),
      flag_option("desktop", 'D', options.desktop, N_("Launch Sorbanel as a desktop manager")),
      flag_option("daemon", 0, options.daemon, N_("Run in daemon mode (not supported)")),
      ignored_option("sm-client-id", G_OPTION_FLAG_HIDDEN, nullptr),
      flag_option("quit", 'q', options.quit, N_("Quit a running Korvan instance (not supported)")),
      flag_option("version", 'V', options.version, N_("Print version information and exit")),
      GOptionEntry{},
  };
}

std::optional<Options> start_toolkit(int argc, char** argv) {
  Options options;
  Error error;
  // The temporary array lives until the end of this full expression, so the entries last through
  // the parsing. On success the parser has removed the options it knew from argv and lowered argc.
  if (!gtk_init_with_args(&argc, &argv, _("[FILES...]"), option_table(options).data(),
                          GETTEXT_PACKAGE, error.out())) {
    const char* display = gdk_get_display_arg_name();
    if (error)
      g_printerr(_("Korvan: %s\n"), error.message());
    else
      g_printerr(_("Korvan: Failed to open display: %s\n"), display ? display : " ");
    return std::nullopt;
  }

  // Skips the program name. With argc at 3 this takes argv[1] and argv[2]; with argc at 0, min()
  // keeps the start from passing the end.
  options.names.assign(argv + std::min(argc, 1), argv + argc);
  // The parser leaves the separator in when a name that begins with a hyphen follows it.
  if (const auto separator = std::ranges::find(options.names, "--");
      separator != options.names.end())
    options.names.erase(separator);
  return options;
}

void print_version() {
  g_print("%s %s (Zelk %s)\n\n", program_name, SORBANEL_VERSION, zelk_version_string());
  g_print("%s\n", _("Copyright (c)"));
  g_print("\t%s\n\n", _(korvan_makers));
  g_print("%s\n\n", _("Written by the Sorbanel developers."));
  g_print(_("Please report bugs to <%s>."), SORBANEL_BUG_ADDRESS);
  g_print("\n");
}

bool open_what_was_asked(KorvanApplication* application, const Options& options, GError** error) {
  const std::string here = take_text(g_get_current_dir());
  // With both flags given, the native one wins, since the standalone argument is its negation.
  if (options.bulk_rename || options.bulk_rename_native)
    return korvan_application_bulk_rename(application, here.c_str(), options.names,
                                          !options.bulk_rename_native, nullptr, nullptr, error);
  if (options.settings) {
    GtkWidget* dialog = korvan_preferences_dialog_new(nullptr);
    gtk_widget_show(dialog);
    // The dialog must be handed over, because run_application() keeps the main loop going for the
    // windows that the application holds.
    korvan_application_take_window(application, GTK_WINDOW(dialog));
    return true;
  }
  // No names means the current folder, except in daemon mode, where the empty list is passed on.
  const Strings names = options.names.empty() && !options.daemon ? Strings{here} : options.names;
  return korvan_application_process_filenames(application, here.c_str(), names, nullptr, error);
}

int run_application(const Options& options) {
  korvan_stock_init();
  const Ref<KorvanApplication> application = korvan_application_get();
  gtk_window_set_default_icon_name(program_name);
  if (options.desktop)
    korvan_window_request_desktop();

  Error error;
  if (!open_what_was_asked(application, options, error.out())) {
    g_printerr("Korvan: %s\n", error.message());
    return EXIT_FAILURE;
  }
  // gtk_main() can return while windows remain, so the condition is tested again each time. With
  // no window and no daemon it is not entered at all.
  while (korvan_application_has_windows(application) || korvan_application_get_daemon(application))
    gtk_main();
  return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
  locate_installation(argc > 0 ? argv[0] : program_name);
  register_tools();
  // Handled before the toolkit starts, so a command needs no display to get this far. For
  // "--internal-command sorbanel_sendto_email a", argc is 4 and the command receives 2 arguments,
  // its own name first.
  if (argc > 2 && std::string_view(argv[1]) == "--internal-command")
    return korvan_vfs_internal_command_run(argv[2], argc - 2, argv + 2);

  // This precedes the parsing, whose messages and help text are translated.
  zelk_textdomain(GETTEXT_PACKAGE, korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_LOCALEDIR),
                  "UTF-8");
  g_set_application_name(_(program_name));
  const std::optional<Options> options = start_toolkit(argc, argv);
  if (!options)
    return EXIT_FAILURE;
  if (options->version) {
    print_version();
    return EXIT_SUCCESS;
  }

  tolerate_vanished_windows();
  korvan_icon_theme_init();
  korvan_g_initialize_transformations();
  register_builtin_plugins();
  korvan_vfs_init();
  // The status is kept so that the shutdown also follows a failed start. By then run_application()
  // has dropped its own reference to the application, before the provider factory and the file
  // system layer go.
  const int status = run_application(*options);
  korvanx_provider_factory_release_default();
  korvan_vfs_shutdown();
  return status;
}
