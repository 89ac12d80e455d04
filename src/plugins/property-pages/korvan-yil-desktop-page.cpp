#include "plugins/property-pages/korvan-yil-desktop-page.h"

#include "base/kit.h"
#include "vfs/system/korvan-vfs-util.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"

#include <unistd.h>

namespace {

constexpr int cell_padding = 3;
constexpr int gap_above_options = 24;

GType type;

Owned<GKeyFile> load_entry(const std::string& filename, GError** error) {
  const OptionalText text = read_file(filename.c_str(), error, desktop_entry_size_limit);
  Owned<GKeyFile> entry = own(g_key_file_new());
  const auto flags = GKeyFileFlags(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS);
  if (!text || !g_key_file_load_from_data(entry.get(), text->data(), text->size(), flags, error))
    return nullptr;
  return entry;
}

bool store_entry(const std::string& filename, GKeyFile* entry, GError** error) {
  return replace_file(filename.c_str(), take_text(g_key_file_to_data(entry, nullptr, nullptr)),
                      error, {.as_edit = true});
}

// The translation that the user gets to see, or else the key itself.
std::string key_in_users_language(GKeyFile* entry, const char* key) {
  for (const std::string& language : copy_strings(g_get_language_names())) {
    std::string translated = format_text("%s[%s]", key, language.c_str());
    if (g_key_file_has_key(entry, desktop_entry_group, translated.c_str(), nullptr))
      return translated;
  }
  return key;
}

struct TextField {
  std::string key_in(GKeyFile* entry) const {
    return translated ? key_in_users_language(entry, key) : key;
  }

  // What the user is typing stays, unless this very value has changed.
  void show(GKeyFile* entry) {
    const std::string value = take_text(
        g_key_file_get_string(entry, desktop_entry_group, key_in(entry).c_str(), nullptr));
    if (std::exchange(stored, value) != value)
      gtk_entry_set_text(GTK_ENTRY(widget), value.c_str());
  }

  const char* key;
  bool translated;
  GtkWidget* widget;
  std::string stored = {};
};

struct SwitchField {
  void show(GKeyFile* entry) const {
    const auto quiet = on_toggled.blocked();
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget),
                                 g_key_file_get_boolean(entry, desktop_entry_group, key, nullptr));
  }

  const char* key;
  GtkWidget* widget;
  Connection on_toggled = {};
};

GtkWidget* entry_with(const char* tooltip) {
  return with_tooltip(shown(gtk_entry_new()), tooltip);
}

} // namespace

struct KorvanYilDesktopPage::State : StateOf<KorvanYilDesktopPage> {
  explicit State(KorvanYilDesktopPage* page) : StateOf(page) {
    FormTable table(0, cell_padding);
    table.add_fact(_("Description:"), description.widget);
    table.add_fact(_("Command:"), command.widget);
    table.add_fact(_("URL:"), url.widget);
    table.add_fact(_("Comment:"), comment.widget);
    table.add_wide(spacer(gap_above_options - 2 * cell_padding));
    set_label_for(table.add_fact(_("Options:"), startup_notify.widget), terminal.widget);
    table.add_row({nullptr, terminal.widget});
    gtk_container_add(as<GtkContainer>(), table.widget());

    for (TextField* field : {&description, &command, &url, &comment})
      connect_field(*field);
    for (SwitchField* field : {&startup_notify, &terminal})
      field->on_toggled =
          connect_signal(field->widget, "toggled", [this, field] { save_switch(*field); });
  }

  static void class_init(Class* klass) { klass->file_changed = method<&State::file_changed>; }

  void connect_field(TextField& field) {
    on_signal(field.widget, "activate", [this, &field] { save_text(field); });
    // The entry has to hear of the lost focus before an error dialog can run.
    on_signal(
        field.widget, "focus-out-event",
        [this, &field] {
          save_text(field);
          return false;
        },
        RunOrder::after_class_handler);
  }

  void file_changed(KorvanxFileInfo*) { update(); }

  void update() {
    const std::string filename = korvan_yil_abstract_page_get_filename(self);
    const Owned<GKeyFile> entry = load_entry(filename, nullptr);
    if (!entry)
      return show_fields_for(std::nullopt);

    show_fields_for(
        take_optional_text(g_key_file_get_string(entry.get(), desktop_entry_group, "Type", nullptr))
            .value_or("Application"));
    const bool writable = access(filename.c_str(), W_OK) == 0;
    for (TextField* field : {&description, &command, &url, &comment}) {
      field->show(entry.get());
      gtk_editable_set_editable(GTK_EDITABLE(field->widget), writable);
    }
    for (SwitchField* field : {&startup_notify, &terminal}) {
      field->show(entry.get());
      gtk_widget_set_sensitive(field->widget, writable);
    }
  }

  // `kind` is absent for a file that cannot be read.
  void show_fields_for(const OptionalText& kind) const {
    const bool is_launcher = kind == "Application";
    const bool is_link = kind == "Link";
    set_label(is_launcher ? _("Launcher") : is_link ? _("Link") : kind.value_or(_("Unknown")));
    for (GtkWidget* widget : {description.widget, comment.widget})
      gtk_widget_set_visible(widget, kind.has_value());
    for (GtkWidget* widget : {command.widget, startup_notify.widget, terminal.widget})
      gtk_widget_set_visible(widget, is_launcher);
    gtk_widget_set_visible(url.widget, is_link);
  }

  void set_label(const std::string& label) const {
    if (label != or_empty(korvanx_property_page_get_label(self)))
      korvanx_property_page_set_label(self, label.c_str());
  }

  void save_text(TextField& field) {
    const std::string text = gtk_entry_get_text(GTK_ENTRY(field.widget));
    if (std::exchange(field.stored, text) != text)
      save([&](GKeyFile* entry) {
        g_key_file_set_string(entry, desktop_entry_group, field.key_in(entry).c_str(),
                              text.c_str());
      });
  }

  void save_switch(const SwitchField& field) {
    const bool active = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(field.widget));
    save([&](GKeyFile* entry) {
      g_key_file_set_boolean(entry, desktop_entry_group, field.key, active);
    });
  }

  void save(const std::function<void(GKeyFile*)>& edit) {
    const std::string filename = korvan_yil_abstract_page_get_filename(self);
    if (filename.empty())
      return;

    Error error;
    if (const Owned<GKeyFile> entry = load_entry(filename, error.out())) {
      edit(entry.get());
      if (store_entry(filename, entry.get(), error.out()))
        return;
    }
    update();
    run_error_message(window_around(as<GtkWidget>()),
                      format_text(_("Failed to save \"%s\"."),
                                  take_text(g_filename_display_name(filename.c_str())).c_str()),
                      error.get());
  }

  TextField description{
      "GenericName", true,
      entry_with(
          _("The generic name of the entry, for example \"Web Browser\" in case of Firefox."))};
  TextField command{"Exec", false,
                    entry_with(_("The program to execute, possibly with arguments."))};
  TextField url{"URL", false, entry_with(_("The URL to access."))};
  TextField comment{
      "Comment", true,
      entry_with(_("Tooltip for the entry, for example \"View sites on the Internet\" in case of "
                   "Firefox. Should not be redundant with the name or the description."))};
  SwitchField startup_notify{
      "StartupNotify",
      check_button(
          _("Use _startup notification"),
          _("Select this option to enable startup notification when the command is run from the "
            "file manager or the menu. Not every application supports startup notification."))};
  SwitchField terminal{
      "Terminal", check_button(_("Run in _terminal"),
                               _("Select this option to run the command in a terminal window."))};
};

GType korvan_yil_desktop_page_get_type() {
  return type;
}

void korvan_yil_desktop_page_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanYilDesktopPage>(plugin, "KorvanYilDesktopPage",
                                                    korvan_yil_abstract_page_get_type());
}
