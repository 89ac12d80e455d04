// Asking for another name.
#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"
#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

namespace {

// The entry's Enter key can confirm the dialog because Rename is the default response. No parent
// is given here; modal_over is handed the dialog and the parent together.
GtkWidget* new_rename_dialog(const char* name) {
  GtkWidget* dialog = gtk_dialog_new_with_buttons(
      format_text(_("Rename \"%s\""), name).c_str(), nullptr, GTK_DIALOG_NO_SEPARATOR,
      GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, _("_Rename"), GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  return dialog;
}

} // namespace

// Absent means there is nothing to rename, either because the user backed out or because the name
// was left as it was. Without a file the prompt has no icon.
OptionalText korvan_dialogs_show_rename_full(gpointer parent, const char* name, KorvanFile* file,
                                             int preselected) {
  g_return_val_if_fail(name != nullptr, std::nullopt);

  // The name's owner may go while the dialog runs.
  const std::string old_name = name;
  const ScopedWidget dialog(modal_over(parent, new_rename_dialog(name)));
  GtkEntry* entry =
      add_name_prompt(dialog.dialog(), file ? file_icon_image(dialog.get(), file) : nullptr);
  gtk_entry_set_text(entry, old_name.c_str());
  // Selecting has to follow gtk_entry_set_text, which resets the selection. With "report.txt" and
  // 6, "report" is marked and typing leaves the ending alone.
  if (preselected > 0) {
    gtk_widget_grab_focus(GTK_WIDGET(entry));
    gtk_editable_select_region(GTK_EDITABLE(entry), 0, preselected);
  }

  if (dialog.run() != GTK_RESPONSE_OK || gtk_entry_get_text(entry) == old_name)
    return std::nullopt;
  return gtk_entry_get_text(entry);
}

OptionalText korvan_dialogs_show_rename(gpointer parent, const char* name) {
  return korvan_dialogs_show_rename_full(parent, name, nullptr, 0);
}

bool korvan_dialogs_show_rename_file(gpointer parent, KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_FILE(file), false);

  // The dialog runs a nested main loop in which either object could lose its last other reference,
  // yet both are needed afterwards for the rename and the error message.
  const Ref<GObject> held_parent = share(static_cast<GObject*>(parent));
  const Ref<KorvanFile> held_file = share(file);
  const std::string old_name = korvan_file_ensure_info(file)->display_name;
  // A folder name has no ending to spare, so 0 skips the partial selection.
  const int preselected = korvan_file_is_directory(file) ? 0 : stem_length(old_name.c_str());
  const OptionalText name =
      korvan_dialogs_show_rename_full(parent, old_name.c_str(), file, preselected);
  // A cancelled or unchanged name gives false without a message, whereas a failed rename also
  // shows the error.
  if (!name)
    return false;

  Error error;
  if (korvan_file_rename(file, name->c_str(), error.out()))
    return true;
  korvan_dialogs_show_error(parent, error.get(), _("Failed to rename \"%s\""), old_name.c_str());
  return false;
}
