/*
 * Lets the user pick an application, or type a command, for a file and its type. Setting the file
 * fills the list and the header, while changes to the selection, the expander and the entry all
 * feed one check that enables the accept button. Accepting takes the selected application or adds
 * the command to the database as a new one, makes it the default if the box is ticked, and starts
 * it on the file if "open" is set. All of this happens in the class's response handler, so the
 * dialog has to survive until that returns.
 */
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-dialog.h"

#include "base/kit.h"
#include "extensions/korvanx-file-info.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/watched-file.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/open-with/application-list.h"
#include "window-and-dialogs/dialogs/open-with/custom-command.h"
#include "window-and-dialogs/dialogs/open-with/default-application.h"

namespace {

constexpr int header_icon_size = 48;
constexpr int header_label_width = 350;
constexpr int list_height = 270;

} // namespace

struct KorvanChooserDialog::State : StateOf<KorvanChooserDialog> {
  WatchedFile file;
  Connection on_file_destroyed;
  bool open = false;

  // Activating a row answers the dialog as the accept button would. Removing a launcher can change
  // the default for the type, so the file is made to announce it.
  ApplicationList list{{
      .loaded = [this] { list_loaded(); },
      .selection_changed = [this] { selection_changed(); },
      .activated = [this] { gtk_dialog_response(self, GTK_RESPONSE_ACCEPT); },
      .removed = [this] { korvanx_file_info_changed(KORVANX_FILE_INFO(file)); },
  }};
  GtkWidget* header_image = shown(gtk_image_new());
  GtkWidget* header_label = aligned_label("");
  GtkWidget* expander = gtk_expander_new_with_mnemonic(_("Use a _custom command:"));
  GtkWidget* command_entry = dialog_entry();
  GtkWidget* browse_button = shown(gtk_button_new_with_mnemonic(_("_Browse...")));
  GtkWidget* default_button = check_button(_("Use as _default for this kind of file"));
  GtkWidget* accept_button = nullptr;

  static void class_init(Class* klass) {
    klass->response = method<&State::respond>;
    GTK_WIDGET_CLASS(klass)->realize = method<&State::realize>;
    install_properties<State>(
        klass,
        {
            {g_param_spec_object("file", nullptr, nullptr, korvan_file_get_type(), param_readwrite),
             &State::file, &State::set_file},
            {g_param_spec_boolean("open", nullptr, nullptr, false, param_construct), &State::open,
             &State::label_accept_button},
        });
  }

  explicit State(KorvanChooserDialog* dialog) : StateOf(dialog) {
    g_object_set(self, "destroy-with-parent", TRUE, "resizable", FALSE, "title", _("Open With"),
                 nullptr);
    gtk_dialog_set_has_separator(self, false);
    gtk_dialog_add_button(self, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL);
    accept_button = gtk_dialog_add_button(self, GTK_STOCK_OK, GTK_RESPONSE_ACCEPT);
    gtk_widget_set_sensitive(accept_button, false);
    gtk_dialog_set_default_response(self, GTK_RESPONSE_ACCEPT);

    // Ticked from the start, but tied to "open" for its visibility. Without "open" it stays ticked
    // out of sight, so accepting also sets the default.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(default_button), true);
    vyo_binding_new(self, "open", default_button, "visible");

    GtkWidget* choices = ::vbox(6, {expanding(list_area()), command_area(), default_button});
    pack(vyo_compat_dialog_get_content_area(self),
         {expanding(with_border(::vbox(12, {header(), expanding(choices)}), 6))});
  }

  void dispose() { set_file(nullptr); }

  GtkWidget* widget() const { return as<GtkWidget>(); }

  GtkWidget* header() const {
    gtk_label_set_line_wrap(GTK_LABEL(header_label), true);
    gtk_widget_set_size_request(header_label, header_label_width, -1);
    return hbox(6, {header_image, header_label});
  }

  GtkWidget* list_area() const {
    GtkWidget* area = scrolled(list.widget(), GTK_SHADOW_IN);
    gtk_widget_set_size_request(area, -1, list_height);
    return area;
  }

  GtkWidget* command_area() {
    // The list is insensitive while the command is unfolded, so only one of the two sources can be
    // in use.
    vyo_binding_new_with_negation(expander, "expanded", list.widget(), "sensitive");
    on_signal(expander, "notify::expanded", [this] { expander_toggled(); });
    on_signal(command_entry, "changed", [this] { update_accept_button(); });
    on_signal(browse_button, "clicked", [this] { browse(); });
    return with_tooltip(containing(expander, hbox(2, {expanding(command_entry), browse_button})),
                        _("Use a custom command for an application that is not available from the "
                          "above application list."));
  }

  void set_file(KorvanFile* new_file) {
    if (new_file == file.get())
      return;
    // Dropped before the file changes, or the end of the old file would still close the dialog.
    on_file_destroyed.disconnect();
    file = WatchedFile(new_file);
    if (file)
      on_file_destroyed = connect_signal(file, "destroy", [this] { gtk_widget_destroy(widget()); });
    list.show_type(file ? korvan_file_get_mime_info(file) : nullptr);
    if (vyo_compat_widget_get_realized(widget()))
      update_header();
  }

  // "open" is a construct property, so this also runs while the dialog is being made and needs
  // accept_button to exist by then.
  void label_accept_button() const {
    gtk_button_set_label(GTK_BUTTON(accept_button), open ? GTK_STOCK_OPEN : GTK_STOCK_OK);
  }

  void realize() const {
    // The parent class creates the window that the cursor is set on, so it goes first.
    parent_class<GtkWidgetClass>()->realize(widget());
    update_header();
    if (list.loading()) {
      const Ref<GdkCursor> watch =
          adopt(gdk_cursor_new_for_display(gtk_widget_get_display(widget()), GDK_WATCH));
      gdk_window_set_cursor(vyo_compat_widget_get_window(widget()), watch);
    }
  }

  void list_loaded() const {
    // Loading can end before there is a window. Then realize finds the list no longer loading and
    // sets no watch cursor, so there is nothing to undo.
    if (!vyo_compat_widget_get_realized(widget()))
      return;
    gdk_window_set_cursor(vyo_compat_widget_get_window(widget()), nullptr);
    gtk_widget_grab_focus(list.widget());
  }

  void update_header() const {
    if (!file) {
      gtk_image_clear(GTK_IMAGE(header_image));
      gtk_label_set_text(GTK_LABEL(header_label), "");
      return;
    }
    KorvanVfsMimeInfo* mime_info = korvan_file_get_mime_info(file);
    show_icon(mime_info);
    describe(korvan_vfs_mime_info_get_comment(mime_info));
  }

  void show_icon(KorvanVfsMimeInfo* mime_info) const {
    GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget()));
    const Ref<GdkPixbuf> icon = korvan_icon_factory_load_icon(
        korvan_icon_factory_get_for_icon_theme(theme).get(),
        korvan_vfs_mime_info_lookup_icon_name(mime_info, theme), header_icon_size, false);
    gtk_image_set_from_pixbuf(GTK_IMAGE(header_image), icon);
    gtk_window_set_icon(as<GtkWindow>(), icon);
  }

  void describe(const char* type) const {
    // Escapes the file name and the type but not the format, so a name with an ampersand in it
    // cannot upset the label's markup.
    const Owned<char> markup =
        own(g_markup_printf_escaped(_("Open <i>%s</i> and other files of type \"%s\" with:"),
                                    korvan_file_get_display_name(file), type));
    gtk_label_set_markup(GTK_LABEL(header_label), markup.get());
    korvan_gtk_widget_set_tooltip(
        browse_button,
        _("Browse the file system to select an application to open files of type \"%s\"."), type);
    korvan_gtk_widget_set_tooltip(
        default_button,
        _("Change the default application for files of type \"%s\" to the selected application."),
        type);
  }

  bool uses_command() const { return gtk_expander_get_expanded(GTK_EXPANDER(expander)); }
  const char* command() const { return gtk_entry_get_text(GTK_ENTRY(command_entry)); }

  // One rule for both sources: with the command unfolded the entry must hold text, and otherwise a
  // row must be selected.
  void update_accept_button() const {
    gtk_widget_set_sensitive(accept_button,
                             uses_command() ? !is_empty(command()) : bool(list.selected()));
  }

  void selection_changed() const {
    // set_file clears the file before it empties the list, so a selection change caused by that
    // stops here, which matters when dispose is the caller.
    if (!file)
      return;
    if (const Ref<KorvanVfsMimeApplication> application = list.selected()) {
      // The row's command is copied into the entry as a starting point for a custom one. An entry
      // takes only UTF-8, so other text is passed over and the entry keeps what it had.
      const char* exec = korvan_vfs_mime_handler_get_command(application);
      if (g_utf8_validate(exec, -1, nullptr))
        gtk_entry_set_text(GTK_ENTRY(command_entry), exec);
    }
    update_accept_button();
  }

  void expander_toggled() const {
    // Unselecting does not clear the entry, so the command of the row chosen before stays there to
    // be edited. After folding up again, a row must be picked anew.
    if (uses_command())
      list.unselect();
    update_accept_button();
  }

  void browse() const {
    const Ref<KorvanChooserDialog> keep = share(self);
    if (const OptionalText chosen = browse_for_command(as<GtkWindow>(), command()))
      gtk_entry_set_text(GTK_ENTRY(command_entry), chosen->c_str());
  }

  // Every failure ends the response, since its dialog may have outlived the file and this one.
  void respond(int response) const {
    if (response != GTK_RESPONSE_ACCEPT || !file)
      return;
    // Error dialogs and the change of default can let the file go from the dialog, so the rest
    // works on its own reference.
    const Ref<KorvanFile> target = share(file.get());
    const bool as_default = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(default_button));
    const Ref<KorvanVfsMimeApplication> application =
        uses_command() ? add_application() : list.selected();
    // The application is null if the command could not be added, and the default is touched only
    // if the box is ticked. A failed change of default also stops the launch.
    if (!application || (as_default && !change_default_application(widget(), target, application)))
      return;
    if (open)
      execute(application, target);
  }

  Ref<KorvanVfsMimeApplication> add_application() const {
    // Named after the program: /usr/bin/gimp -n %f gives the program /usr/bin/gimp and the name
    // gimp.
    const std::string name = take_text(g_path_get_basename(program_of_command(command()).c_str()));
    Error error;
    Ref<KorvanVfsMimeApplication> application = korvan_vfs_mime_database_add_application(
        korvan_vfs_mime_database_get_default().get(), korvan_file_get_mime_info(file), name.c_str(),
        command(), error.out());
    if (!application)
      korvan_dialogs_show_error(self, error.get(), _("Failed to add new application \"%s\""),
                                name.c_str());
    return application;
  }

  void execute(KorvanVfsMimeApplication* application, KorvanFile* target) const {
    Error error;
    const RefList<KorvanVfsPath> paths{korvan_file_get_path(target)};
    if (!korvan_vfs_mime_handler_exec(application, gtk_widget_get_screen(widget()), paths,
                                      error.out()))
      korvan_dialogs_show_error(self, error.get(), _("Failed to execute \"%s\""),
                                korvan_vfs_mime_handler_get_name(application));
  }
};

GType korvan_chooser_dialog_get_type() {
  static const GType type =
      register_type<KorvanChooserDialog>("KorvanChooserDialog", korvan_abstract_dialog_get_type());
  return type;
}

GtkWidget* korvan_chooser_dialog_new() {
  return new_object<GtkWidget>(korvan_chooser_dialog_get_type());
}

void korvan_show_chooser_dialog(gpointer parent, KorvanFile* file, bool open) {
  g_return_if_fail(parent == nullptr || GDK_IS_SCREEN(parent) || GTK_IS_WIDGET(parent));
  g_return_if_fail(KORVAN_IS_FILE(file));

  auto* dialog =
      new_object<GtkWindow>(korvan_chooser_dialog_get_type(), "file", file, "open", gboolean(open));
  modal_over(parent, GTK_WIDGET(dialog));
  // Modal only over a parent window. Where there is none to block, the dialog stands alone.
  gtk_window_set_modal(dialog, gtk_window_get_transient_for(dialog) != nullptr);
  // The class handler, respond, still uses the dialog and may show errors over it, so destroying
  // has to wait until it is done.
  on_signal(
      dialog, "response", [dialog] { gtk_widget_destroy(GTK_WIDGET(dialog)); },
      RunOrder::after_class_handler);
  korvan_application_take_window(korvan_application_get().get(), dialog);
  gtk_widget_show(GTK_WIDGET(dialog));
}
