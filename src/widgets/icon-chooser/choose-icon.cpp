#include "widgets/icon-chooser/choose-icon.h"

#include "base/i18n.h"
#include "widgets/icon-chooser/vyo-icon-chooser-dialog.h"
#include "widgets/kit/scoped-widget.h"

OptionalText choose_icon(GtkWindow* parent, const char* subject, const char* current) {
  const std::string title = format_text(_("Select an Icon for \"%s\""), subject);
  const ScopedWidget dialog(vyo_icon_chooser_dialog_new(title.c_str(), parent, GTK_STOCK_CANCEL,
                                                        GTK_RESPONSE_CANCEL, GTK_STOCK_OK,
                                                        GTK_RESPONSE_ACCEPT, nullptr));
  gtk_dialog_set_alternative_button_order(dialog.dialog(), GTK_RESPONSE_ACCEPT, GTK_RESPONSE_CANCEL,
                                          -1);
  gtk_dialog_set_default_response(dialog.dialog(), GTK_RESPONSE_ACCEPT);

  VyoIconChooserDialog* chooser = VYO_ICON_CHOOSER_DIALOG(dialog.get());
  if (!is_empty(current))
    vyo_icon_chooser_dialog_set_icon(chooser, current);
  return dialog.run() == GTK_RESPONSE_ACCEPT ? vyo_icon_chooser_dialog_get_icon(chooser)
                                             : std::nullopt;
}
