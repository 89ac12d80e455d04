#include "widgets/kit/file-chooser.h"

#include "base/i18n.h"
#include "widgets/kit/scoped-widget.h"

namespace {

constexpr const char* program_folder = "/usr/bin";

void add_program_filters(GtkWidget* chooser) {
  GtkFileFilter* programs =
      add_file_filter(chooser, _("Executable Files"),
                      {"application/x-csh", "application/x-executable", "application/x-perl",
                       "application/x-python", "application/x-ruby", "application/x-shellscript"},
                      {"*.pl", "*.py", "*.rb", "*.sh"});
  gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(chooser), programs);
  add_file_filter(chooser, _("Perl Scripts"), {"application/x-perl"}, {"*.pl"});
  add_file_filter(chooser, _("Python Scripts"), {"application/x-python"}, {"*.py"});
  add_file_filter(chooser, _("Ruby Scripts"), {"application/x-ruby"}, {"*.rb"});
  add_file_filter(chooser, _("Shell Scripts"), {"application/x-csh", "application/x-shellscript"},
                  {"*.sh"});
}

// Empty when the text does not parse.
Strings shell_words(const char* text) {
  char** words = nullptr;
  g_shell_parse_argv(text, nullptr, &words, nullptr);
  return take_strings(words);
}

std::string program_of(const char* command) {
  const Strings words = shell_words(command);
  if (words.empty())
    return {};
  const char* program = words.front().c_str();
  return g_path_is_absolute(program) ? program : take_text(g_find_program_in_path(program));
}

// A single percent sign would start a field code.
std::string with_field_codes(const std::string& command) {
  return replace_all(command, "%", "%%");
}

std::string command_word(const std::string& name) {
  const bool is_plain = name.find_first_of(" \t\n'\"\\$`&|;<>()*?[]#~{}!") == std::string::npos;
  return with_field_codes(is_plain ? name : take_text(g_shell_quote(name.c_str())));
}

// Text can carry only UTF-8, so printf makes each other byte when the shell runs the command.
std::string shell_word(const std::string& name) {
  if (g_utf8_validate(name.c_str(), -1, nullptr))
    return command_word(name);
  std::string word;
  for (std::string_view rest = name; !rest.empty();) {
    const char* end = nullptr;
    g_utf8_validate(rest.data(), std::ssize(rest), &end);
    if (const size_t valid = end - rest.data(); valid > 0) {
      word += take_text(g_shell_quote(std::string(rest.substr(0, valid)).c_str()));
      rest.remove_prefix(valid);
    } else {
      word += format_text("\"$(printf '\\%03o')\"", static_cast<guchar>(rest.front()));
      rest.remove_prefix(1);
    }
  }
  return with_field_codes(word);
}

OptionalText choose_program_file(GtkWindow* parent, const char* command) {
  const ScopedWidget dialog(open_file_dialog(_("Select an Application"), parent));
  add_program_filters(dialog.get());

  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.get());
  if (const std::string program = program_of(command); g_path_is_absolute(program.c_str()))
    gtk_file_chooser_set_filename(chooser, program.c_str());
  else
    gtk_file_chooser_set_current_folder(chooser, program_folder);

  if (dialog.run() != GTK_RESPONSE_ACCEPT)
    return std::nullopt;
  return take_text(gtk_file_chooser_get_filename(chooser));
}

} // namespace

GtkWidget* open_file_dialog(const char* title, GtkWindow* parent) {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(title, parent, GTK_FILE_CHOOSER_ACTION_OPEN,
                                                   GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
                                                   GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(chooser), true);
  gtk_dialog_set_default_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), true);
  add_file_filter(chooser, _("All Files"), {}, {"*"});
  return chooser;
}

GtkFileFilter* add_file_filter(GtkWidget* chooser, const char* name,
                               std::initializer_list<const char*> mime_types,
                               std::initializer_list<const char*> patterns) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, name);
  for (const char* mime_type : mime_types)
    gtk_file_filter_add_mime_type(filter, mime_type);
  for (const char* pattern : patterns)
    gtk_file_filter_add_pattern(filter, pattern);
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
  return filter;
}

OptionalText choose_program(GtkWindow* parent, const char* command) {
  const OptionalText program = choose_program_file(parent, command);
  return program ? command_word(*program) : program;
}

OptionalText choose_program_for_shell(GtkWindow* parent, const char* command) {
  const OptionalText program = choose_program_file(parent, command);
  return program ? shell_word(*program) : program;
}
