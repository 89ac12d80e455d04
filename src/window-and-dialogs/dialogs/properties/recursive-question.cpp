/*
 * Decides whether a folder change goes down the tree, from the stored preference if it settles the
 * matter and from a modal question otherwise. A remembered answer is written back to the same
 * preference, so the next call returns without a dialog.
 */
#include "window-and-dialogs/dialogs/properties/recursive-question.h"

#include "base/i18n.h"
#include "model-and-views/model/korvan-enum-types.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-preferences.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-compat.h"

namespace {

constexpr const char* preference = "misc-recursive-permissions";

// The caller creates the check button and passes it in, because it has to read its state after the
// dialog has run.
GtkWidget* question_above(GtkWidget* remember) {
  GtkWidget* icon = aligned(stock_image(GTK_STOCK_DIALOG_QUESTION, GTK_ICON_SIZE_DIALOG),
                            align_centre, align_start);
  GtkWidget* texts =
      vbox(6, {styled_label(_("Apply recursively?"), korvan_pango_attr_list_big_bold()),
               aligned_label(_("Do you want to apply your changes recursively to\nall files and "
                               "subfolders below the selected folder?")),
               remember});
  return with_border(hbox(6, {icon, expanding(texts)}), 8);
}

} // namespace

std::optional<bool> ask_recursive(GtkWindow* parent) {
  // A stored "always" gives true and any other settled choice gives false, both without a dialog.
  if (const int choice = korvan_preferences_get_value(preference);
      choice != KORVAN_RECURSIVE_PERMISSIONS_ASK)
    return choice == KORVAN_RECURSIVE_PERMISSIONS_ALWAYS;

  const ScopedWidget dialog(gtk_dialog_new_with_buttons(
      _("Question"), parent, GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT, GTK_STOCK_CANCEL,
      GTK_RESPONSE_CANCEL, GTK_STOCK_NO, GTK_RESPONSE_NO, GTK_STOCK_YES, GTK_RESPONSE_YES,
      nullptr));
  gtk_dialog_set_default_response(dialog.dialog(), GTK_RESPONSE_YES);
  GtkWidget* remember = check_button(
      _("Do _not ask me again"),
      _("If you select this option your choice will be remembered and you won't be asked again. "
        "You can use the preferences dialog to alter your choice afterwards."));
  pack(vyo_compat_dialog_get_content_area(dialog.dialog()), {expanding(question_above(remember))});

  const int response = dialog.run();
  // Closing the window or losing it with its parent counts as cancelling, just like the button.
  // Returning here also keeps the code below from reading a check button that may have gone with
  // the dialog.
  if (response != GTK_RESPONSE_YES && response != GTK_RESPONSE_NO)
    return std::nullopt;
  const bool recursive = response == GTK_RESPONSE_YES;
  // The tick takes effect together with Yes or No; ticking it and then cancelling stores nothing.
  if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(remember)))
    korvan_preferences_set_value(preference, recursive ? KORVAN_RECURSIVE_PERMISSIONS_ALWAYS
                                                       : KORVAN_RECURSIVE_PERMISSIONS_NEVER);
  return recursive;
}
