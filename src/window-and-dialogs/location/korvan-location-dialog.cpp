#include "window-and-dialogs/location/korvan-location-dialog.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/location/korvan-path-entry.h"

struct KorvanLocationDialog::State : StateOf<KorvanLocationDialog> {
  explicit State(KorvanLocationDialog* dialog) : StateOf(dialog) {
    g_object_set(self, "title", _("Open Location"), "border-width", 5, "default-width", 350,
                 "has-separator", FALSE, nullptr);
    gtk_dialog_add_buttons(self, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, GTK_STOCK_OPEN,
                           GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(self, GTK_RESPONSE_ACCEPT);

    GtkWidget* content = vyo_compat_dialog_get_content_area(self);
    gtk_box_set_spacing(GTK_BOX(content), 2);
    GtkWidget* field = shown(entry);
    gtk_entry_set_activates_default(entry, true);
    pack(content,
         {with_border(hbox(12, {mnemonic_label(_("_Location:"), field), expanding(field)}), 5)});

    on_file = connect_signal(entry, "notify::current-file", [this] { update_open_button(); });
    update_open_button();
  }

  void dispose() { on_file.disconnect(); }

  void update_open_button() const {
    gtk_dialog_set_response_sensitive(self, GTK_RESPONSE_ACCEPT,
                                      korvan_path_entry_get_current_file(entry) != nullptr);
  }

  Ref<KorvanPathEntry> entry = sink(KORVAN_PATH_ENTRY(korvan_path_entry_new()));
  Connection on_file;
};

GType korvan_location_dialog_get_type() {
  static const GType type = register_type<KorvanLocationDialog>("KorvanLocationDialog",
                                                                korvan_abstract_dialog_get_type());
  return type;
}

GtkWidget* korvan_location_dialog_new() {
  return new_object<GtkWidget>(korvan_location_dialog_get_type());
}

KorvanFile* korvan_location_dialog_get_selected_file(KorvanLocationDialog* dialog) {
  g_return_val_if_fail(KORVAN_IS_LOCATION_DIALOG(dialog), nullptr);
  return korvan_path_entry_get_current_file(dialog->state->entry);
}

void korvan_location_dialog_set_selected_file(KorvanLocationDialog* dialog, KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_LOCATION_DIALOG(dialog));
  korvan_path_entry_set_current_file(dialog->state->entry, file);
}

void korvan_location_dialog_start_typing(KorvanLocationDialog* dialog, const char* text) {
  g_return_if_fail(KORVAN_IS_LOCATION_DIALOG(dialog));
  // Showing selects the entry's text, which the next key would then replace.
  gtk_widget_show(GTK_WIDGET(dialog));
  korvan_path_entry_start_typing(dialog->state->entry, text);
}
