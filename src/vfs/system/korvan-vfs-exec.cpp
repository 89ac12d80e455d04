/*
 * Starts child processes and turns a desktop entry's Exec line into an argument vector. Vectors
 * reach GLib through korvan_vfs_spawn_async() or korvan_vfs_spawn_sync(), where vector_to_spawn()
 * reroutes internal commands to this executable, whereas the niced shell line gets the same effect
 * from a text prefix. Parsing starts nothing: it yields a vector for a spawn function. Each child
 * gives back the raised file limit before it execs, so a new way of spawning needs that hook as
 * well.
 */
#include "vfs/system/korvan-vfs-exec.h"

#include "base/kit.h"
#include "vfs/apps/korvan-vfs-open-uri.h"
#include "vfs/system/command-template.h"
#include "vfs/system/file-limit.h"
#include "vfs/system/korvan-vfs-install-dirs.h"
#include "vfs/system/korvan-vfs-internal-command.h"

#include <unistd.h>

namespace {

constexpr char internal_command_option[] = "--internal-command";

// Works on its own copy of the vector, since an internal command gets two words put before it:
// {"tool", "x"} becomes {self, "--internal-command", "tool", "x"}. An empty vector passes through
// as it is.
Owned<char*> vector_to_spawn(Strings argv) {
  if (!argv.empty() && korvan_vfs_is_internal_command(argv.front().c_str()))
    argv.insert(argv.begin(), {korvan_vfs_get_self_exe(), internal_command_option});
  return to_strv(argv);
}

std::string shell_quoted(const char* word) {
  return take_text(g_shell_quote(word));
}

// What makes a command line run the right program.
std::string program_prefix(KorvanVfsCommandKind kind) {
  switch (kind) {
  case KORVAN_VFS_COMMAND_INTERNAL:
    return shell_quoted(korvan_vfs_get_self_exe()) + " " + internal_command_option + " ";
  case KORVAN_VFS_COMMAND_BARE_NAME:
    // The slash stands outside the quotes and no space follows, so that the shell joins folder and
    // name into one word: '/usr/libexec'/tool.
    return shell_quoted(korvan_vfs_get_install_dir(KORVAN_VFS_INSTALL_DIR_LIBEXECDIR)) + "/";
  default: return "";
  }
}

// Name and URI come straight from the path. The other codes need a local file name, so a path that
// cannot be translated fails here with `error` passed to the translation.
OptionalText path_field(char code, KorvanVfsPath* path, GError** error) {
  switch (code) {
  case 'n': return korvan_vfs_path_get_name(path);
  case 'u': return korvan_vfs_path_dup_uri(path);
  default: break;
  }
  OptionalText filename =
      _korvan_vfs_path_translate_dup_string(path, KORVAN_VFS_PATH_SCHEME_FILE, error);
  return filename && code == 'd' ? take_text(g_path_get_dirname(filename->c_str())) : filename;
}

// A capital code stands for every path, a small one for the first.
std::optional<Strings> path_fields(char code, ListView<KorvanVfsPath> paths, GError** error) {
  const char field = g_ascii_tolower(code);
  Strings words;
  for (KorvanVfsPath* path : paths) {
    // A root has no parent folder, so it adds no word for 'd'. That is no failure, and a small 'd'
    // still stops after it.
    if (field != 'd' || !korvan_vfs_path_is_root(path)) {
      OptionalText word = path_field(field, path, error);
      if (!word)
        return std::nullopt;
      words.push_back(std::move(*word));
    }
    // Equal only for a small code. With two paths, 'f' gives one word and 'F' gives two.
    if (code == field)
      break;
  }
  return words;
}

Strings word_if_given(const char* word) {
  return word ? Strings{word} : Strings();
}

OptionalText terminal_prefix(GError** error) {
  OptionalText prefix = korvan_vfs_get_terminal_command();
  if (!prefix)
    g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_NOENT, _("No terminal emulator found"));
  return prefix;
}

Strings environment_for(GdkScreen* screen, Strings environment) {
  // The old DISPLAY has to go before the new one is added, or the list would hold two entries of
  // that name. Without a screen the child gets no DISPLAY at all.
  std::erase_if(environment, [](const std::string& entry) {
    return entry.starts_with("DESKTOP_STARTUP_ID") || entry.starts_with("DISPLAY");
  });
  if (screen)
    environment.push_back("DISPLAY=" + take_text(gdk_screen_make_display_name(screen)));
  return environment;
}

} // namespace

bool korvan_vfs_spawn_async(const char* working_directory, const Strings& argv, const Strings* envp,
                            GSpawnFlags flags, GPid* pid, GError** error) {
  // Held in a local so that the array outlives the spawn call. It stays null for a null `envp`,
  // which makes GLib pass on the environment of this process.
  const Owned<char*> environment = envp ? to_strv(*envp) : nullptr;
  return g_spawn_async(working_directory, vector_to_spawn(argv).get(), environment.get(), flags,
                       _korvan_vfs_give_back_file_limit, nullptr, pid, error);
}

bool korvan_vfs_spawn_async_on_screen(GdkScreen* /*screen*/, const char* working_directory,
                                      const Strings& argv, const Strings* envp, GSpawnFlags flags,
                                      GPid* pid, GError** error) {
  return korvan_vfs_spawn_async(working_directory, argv, envp, flags, pid, error);
}

bool korvan_vfs_spawn_sync(const Strings& argv, GSpawnFlags flags) {
  return g_spawn_sync(nullptr, vector_to_spawn(argv).get(), nullptr, flags,
                      _korvan_vfs_give_back_file_limit, nullptr, nullptr, nullptr, nullptr,
                      nullptr);
}

// Looks at the text up to the first space or tab. Internal names are tried first, then the first
// character decides: "/bin/ls -l" and "./run" are paths, while "tool -x" is a bare name.
KorvanVfsCommandKind korvan_vfs_command_kind(const char* command_line) {
  const std::string program(command_line, strcspn(command_line, " \t"));
  if (korvan_vfs_is_internal_command(program.c_str()))
    return KORVAN_VFS_COMMAND_INTERNAL;
  return program.starts_with('/') || program.starts_with('.') ? KORVAN_VFS_COMMAND_PATH
                                                              : KORVAN_VFS_COMMAND_BARE_NAME;
}

bool korvan_vfs_run_command_niced(const char* command_line, int niceness) {
  g_return_val_if_fail(command_line != nullptr, false);

  const std::string script = program_prefix(korvan_vfs_command_kind(command_line)) + command_line;
  // Runs in the child, so the priority of this process stays as it is. A failed nice() is ignored
  // and the command runs at the old priority.
  const auto lower_priority = [](gpointer amount) {
    std::ignore = nice(GPOINTER_TO_INT(amount));
    _korvan_vfs_give_back_file_limit(nullptr);
  };
  int status = 0;
  // The vector goes to the shell without vector_to_spawn(), because the prefix in the script has
  // already dealt with internal commands. A successful spawn only means that the shell ran, so the
  // wait status is checked too: a non-zero exit or a death by signal gives false.
  return g_spawn_sync(nullptr, to_strv({"/bin/sh", "-c", script}).get(), nullptr, G_SPAWN_DEFAULT,
                      lower_priority, GINT_TO_POINTER(niceness), nullptr, nullptr, &status,
                      nullptr) &&
         g_spawn_check_wait_status(status, nullptr);
}

std::optional<Strings> korvan_vfs_exec_parse(const char* command, bool expand_variables,
                                             ListView<KorvanVfsPath> paths, const char* icon,
                                             const char* name, const char* desktop_file,
                                             bool terminal, GError** error) {
  g_return_val_if_fail(command != nullptr, std::nullopt);

  // An icon gives two words, and a null icon, name or desktop file gives none, so that no empty
  // argument is left behind.
  const auto field_codes = [&](char code) -> std::optional<Strings> {
    switch (code) {
    case 'i': return icon ? Strings{"--icon", icon} : Strings();
    case 'c': return word_if_given(name);
    case 'k': return word_if_given(desktop_file);
    // The test for a zero code is needed because strchr() also finds the terminating null of its
    // string.
    default: return code && strchr("fFuUdDnN", code) ? path_fields(code, paths, error) : Strings();
    }
  };

  // An empty prefix means that no terminal is wanted, while an absent one means that none was
  // found.
  const OptionalText prefix = terminal ? terminal_prefix(error) : "";
  if (!prefix)
    return std::nullopt;
  const OptionalText text =
      expand_command_template(command, CommandReader::splitter, field_codes, expand_variables);
  Owned<char*> argv;
  // Nothing is put between the two texts, so a terminal prefix must bring its own trailing space.
  // The joined line is split only here, after expansion, which is why the expander was told to
  // quote for the splitter. Unbalanced quotes or a line without words fail here and set `error`.
  if (!text || !g_shell_parse_argv((*prefix + *text).c_str(), nullptr, out(argv), error))
    return std::nullopt;
  return copy_strings(argv.get());
}

// Only the first path counts: /home/a/b.txt gives /home/a. A path without a local file name gives
// an absent result, with no error reported.
OptionalText folder_of_first(ListView<KorvanVfsPath> paths) {
  const OptionalText file =
      paths.empty() ? std::nullopt
                    : _korvan_vfs_path_translate_dup_string(paths.front(),
                                                            KORVAN_VFS_PATH_SCHEME_FILE, nullptr);
  return file ? take_optional_text(g_path_get_dirname(file->c_str())) : std::nullopt;
}

bool korvan_vfs_exec_on_screen(GdkScreen* screen, const char* working_directory,
                               const Strings& argv, const Strings* envp, GSpawnFlags flags,
                               bool /*startup_notify*/, const char* /*icon*/, GError** error) {
  // Always builds a full environment, even for a null `envp`, because DISPLAY has to be replaced
  // in it.
  const Strings environment = environment_for(screen ? screen : gdk_screen_get_default(),
                                              envp ? *envp : take_strings(g_get_environ()));
  return korvan_vfs_spawn_async(working_directory, argv, &environment, flags, nullptr, error);
}
