/*
 * Asks for the name of a new item and returns it in the encoding of local file names. The entry
 * itself holds the name: the "filename" property reads and writes it, and an edit runs validate(),
 * which decides whether Create can be pressed. korvan_show_create_dialog() runs the dialog and
 * converts the text, and ask_for_new_folder() builds on that to turn the name into a path.
 */
#include "window-and-dialogs/dialogs/korvan-create-dialog.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <cstring>

struct KorvanCreateDialog::State : StateOf<KorvanCreateDialog> {
  explicit State(KorvanCreateDialog* dialog) : StateOf(dialog) {
    gtk_dialog_add_buttons(self, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, _("C_reate"),
                           GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(self, GTK_RESPONSE_OK);
    on_edit = connect_signal(entry, "changed", [this] { validate(); });
    // Nothing has been edited yet, so the first check is made by hand; an empty entry disables
    // Create.
    validate();
  }

  static void class_init(Class* klass) {
    GTK_WIDGET_CLASS(klass)->realize = method<&State::realize>;
    install_properties<State>(
        klass, {{g_param_spec_string("filename", "filename", "filename", nullptr, param_readwrite),
                 &State::filename, &State::set_filename},
                {g_param_spec_boxed("mime-info", "mime-info", "mime-info",
                                    korvan_vfs_mime_info_get_type(), param_readwrite),
                 &State::mime_info, &State::set_mime_info}});
  }

  void dispose() {
    // Cut first, so that a late "changed" cannot run validate() on a dialog that is being
    // destroyed.
    on_edit.disconnect();
    mime_info.reset();
  }

  void realize() {
    parent_class<GtkWidgetClass>()->realize(as<GtkWidget>());
    // A type set before this point was only stored, so its icon is loaded now.
    show_icon();
  }

  const char* filename() const { return gtk_entry_get_text(entry); }

  void set_filename(const char* name) {
    gtk_entry_set_text(entry, or_empty(name));
    // Focusing an entry may select its whole text, so the selection below has to come afterwards.
    gtk_widget_grab_focus(GTK_WIDGET(entry.get()));
    const int stem = stem_length(filename());
    // Selects the part that is likely to be replaced and spares the extension: "notes.txt" selects
    // 0 to 5. Without a dot, or with just a leading one as in ".profile", the stem is 0 and -1
    // selects up to the end.
    gtk_editable_select_region(GTK_EDITABLE(entry.get()), 0, stem > 0 ? stem : -1);
    notify("filename");
  }

  void set_mime_info(KorvanVfsMimeInfo* info) {
    mime_info = share(info);
    // Before the dialog is realized the icon is left to realize().
    if (vyo_compat_widget_get_realized(as<GtkWidget>()))
      show_icon();
    notify("mime-info");
  }

  void validate() const {
    // A slash separates folders in a path, so it cannot be part of a single name.
    gtk_dialog_set_response_sensitive(self, GTK_RESPONSE_OK,
                                      !is_empty(filename()) && !strchr(filename(), '/'));
  }

  void show_icon() const {
    const Ref<GdkPixbuf> icon = mime_info ? load_icon() : nullptr;
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), icon);
    // A hidden image takes no room, so without an icon its padding disappears too.
    gtk_widget_set_visible(image, icon != nullptr);
  }

  Ref<GdkPixbuf> load_icon() const {
    GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(image));
    return korvan_icon_factory_load_icon(korvan_icon_factory_get_for_icon_theme(theme).get(),
                                         korvan_vfs_mime_info_lookup_icon_name(mime_info, theme),
                                         dialog_icon_size, false);
  }

  // The order of these two matters: the image has to exist when add_name_prompt() packs it. Both
  // are ready before the constructor body connects to the entry.
  GtkWidget* image = gtk_image_new();
  Ref<GtkEntry> entry = share(add_name_prompt(self, image));
  Ref<KorvanVfsMimeInfo> mime_info;
  Connection on_edit;
};

GType korvan_create_dialog_get_type() {
  static const GType type =
      register_type<KorvanCreateDialog>("KorvanCreateDialog", korvan_abstract_dialog_get_type());
  return type;
}

GtkWidget* korvan_create_dialog_new() {
  return new_object<GtkWidget>(korvan_create_dialog_get_type());
}

const char* korvan_create_dialog_get_filename(KorvanCreateDialog* dialog) {
  g_return_val_if_fail(KORVAN_IS_CREATE_DIALOG(dialog), nullptr);
  return dialog->state->filename();
}

void korvan_create_dialog_set_filename(KorvanCreateDialog* dialog, const char* filename) {
  g_return_if_fail(KORVAN_IS_CREATE_DIALOG(dialog));
  dialog->state->set_filename(filename);
}

void korvan_create_dialog_set_mime_info(KorvanCreateDialog* dialog, KorvanVfsMimeInfo* mime_info) {
  g_return_if_fail(KORVAN_IS_CREATE_DIALOG(dialog));
  dialog->state->set_mime_info(mime_info);
}

OptionalText korvan_show_create_dialog(GtkWidget* parent, KorvanVfsMimeInfo* mime_info,
                                       const char* filename, const char* title) {
  const ScopedWidget dialog(
      modal_over(parent, new_object<GtkWidget>(korvan_create_dialog_get_type(), "filename",
                                               filename, "mime-info", mime_info, "title", title)));
  if (dialog.run() != GTK_RESPONSE_OK)
    return std::nullopt;

  // This points into the entry, so it is valid only while the dialog exists and its text is
  // unchanged. The dialog stays in scope until the return, which lets the error message quote the
  // name.
  const char* text = korvan_create_dialog_get_filename(KORVAN_CREATE_DIALOG(dialog.get()));
  Error error;
  OptionalText name =
      take_optional_text(g_filename_from_utf8(text, -1, nullptr, nullptr, error.out()));
  // A name that the local encoding cannot hold shows an error and then gives the same empty result
  // as a cancelled dialog.
  if (!name)
    korvan_dialogs_show_error(dialog.get(), error.get(),
                              _("Cannot convert filename \"%s\" to the local encoding"), text);
  return name;
}

Ref<KorvanVfsPath> ask_for_new_folder(GtkWidget* parent, KorvanFile* directory) {
  // The dialog runs a main loop, in which other code may release the directory. This reference
  // keeps it until its path is read below.
  const Ref<KorvanFile> keep = share(directory);
  const Ref<KorvanVfsMimeInfo> type = korvan_vfs_mime_database_get_info(
      korvan_vfs_mime_database_get_default().get(), "inode/directory");
  const OptionalText name =
      korvan_show_create_dialog(parent, type, _("New Folder"), _("Create New Folder"));
  // Null stands for a cancelled dialog as well as for a name that could not be converted. No
  // folder is created here; the caller gets just the path.
  return name ? korvan_vfs_path_relative(korvan_file_get_path(directory), name->c_str()) : nullptr;
}
