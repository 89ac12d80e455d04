/*
 * Builds the widgets for choosing and setting up a renamer. The renamers are sorted once, and the
 * combo's entries, the notebook's pages and the stored choice all count positions in that one
 * list, so its order must not change in between. Picking an entry turns to the page with the same
 * number and hands the renamer on it to the model. Without renamers, a notice takes the place of
 * the settings and there are no choices.
 */
#include "window-and-dialogs/renamer/renamer-panel.h"

#include "base/kit.h"
#include "extensions/korvanx-provider-factory.h"
#include "extensions/korvanx-providers.h"
#include "vfs/apps/korvan-vfs-open-uri.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/renamer/renamer-settings.h"

#include <algorithm>

namespace {

RefList<KorvanxRenamer> all_renamers_by_name() {
  RefList<KorvanxRenamer> renamers;
  for (auto* provider : list_providers<KorvanxRenamerProvider>(korvanx_renamer_provider_get_type()))
    renamers.append(korvanx_renamer_provider_get_renamers(provider));

  // The vector holds plain pointers, which stay valid because the first list lives until the
  // function returns. Names that collate as equal keep the order in which the providers gave them.
  std::vector<KorvanxRenamer*> order(renamers.begin(), renamers.end());
  std::ranges::stable_sort(order, [](KorvanxRenamer* a, KorvanxRenamer* b) {
    return g_utf8_collate(korvanx_renamer_get_name(a), korvanx_renamer_get_name(b)) < 0;
  });
  RefList<KorvanxRenamer> sorted;
  sorted.append(order);
  return sorted;
}

GtkWidget* framed(GtkWidget* child) {
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_ETCHED_IN);
  return containing(frame, child);
}

GtkWidget* missing_renamers_notice() {
  GtkWidget* label = selectable_label();
  gtk_label_set_text(
      GTK_LABEL(label),
      _("No renamer modules were found on your system. Please check your\ninstallation or contact "
        "your system administrator. If you install Korvan\nfrom source, be sure to enable the "
        "\"Simple Builtin Renamers\" plugin."));
  return with_border(
      hbox(12, {stock_image(GTK_STOCK_DIALOG_ERROR, GTK_ICON_SIZE_DIALOG), expanding(label)}), 12);
}

// A renamer without a help address of its own, or no renamer at all, leads to the general manual
// page on bulk renaming.
void show_help(GtkWidget* parent, KorvanxRenamer* renamer) {
  const char* url = renamer ? korvanx_renamer_get_help_url(renamer) : nullptr;
  if (!url)
    korvan_dialogs_show_help(parent, "advanced-topics", "to-bulk-rename-files");
  else if (Error error; !korvan_vfs_mime_open_URI_as(url, gtk_widget_get_screen(parent),
                                                     "WebBrowser", error.out()))
    korvan_dialogs_show_error(parent, error.get(), _("Failed to open the documentation browser"));
}

// The tabs are hidden, so pages are turned only through the combo. Each renamer is itself the page
// widget and has to be shown, because GTK does not switch to a page whose child is hidden.
GtkWidget* pages_of(ListView<KorvanxRenamer> renamers) {
  GtkWidget* notebook = shown(gtk_notebook_new());
  g_object_set(notebook, "show-tabs", false, "show-border", false, nullptr);
  for (KorvanxRenamer* renamer : renamers)
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), shown(renamer), nullptr);
  return notebook;
}

GtkWidget* renamer_combo(ListView<KorvanxRenamer> renamers, GtkNotebook* pages,
                         KorvanRenamerModel* model) {
  GtkWidget* combo = shown(gtk_combo_box_text_new());
  for (KorvanxRenamer* renamer : renamers)
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), korvanx_renamer_get_name(renamer));

  // The handler keeps plain pointers, so the notebook and the model must exist for as long as the
  // combo can change.
  on_signal(combo, "changed", [combo, pages, model] {
    const int page = gtk_combo_box_get_active(GTK_COMBO_BOX(combo));
    gtk_notebook_set_current_page(pages, page);
    korvan_renamer_model_set_renamer(model,
                                     KORVANX_RENAMER(gtk_notebook_get_nth_page(pages, page)));
  });
  return combo;
}

} // namespace

RenamerPanel build_renamer_panel(KorvanRenamerModel* model) {
  const RefList<KorvanxRenamer> renamers = all_renamers_by_name();
  if (renamers.empty())
    return {nullptr, framed(missing_renamers_notice())};

  // Fills the renamers with their stored settings before one of them reaches the model.
  const RenamerChoices last = load_renamer_settings(renamers);
  GtkWidget* pages = pages_of(renamers);
  GtkWidget* combo = renamer_combo(renamers, GTK_NOTEBOOK(pages), model);
  // This has to follow the connection of the "changed" handler, which turns the page and gives the
  // model its first renamer. A new combo has no active entry, so even position 0 counts as a
  // change.
  gtk_combo_box_set_active(GTK_COMBO_BOX(combo), last.renamer);

  GtkWidget* mode_combo = enum_combo_box(korvan_renamer_mode_get_type());
  korvan_renamer_model_set_mode(model, last.mode);
  // The mode is tied to the position of the active entry, so the order of the entries matters.
  vyo_mutual_binding_new(model, "mode", mode_combo, "active");

  // The model is asked for its renamer at each click, so the help follows later choices.
  GtkWidget* help =
      image_button(GTK_STOCK_HELP, GTK_ICON_SIZE_BUTTON,
                   _("Click here to view the documentation for the selected rename operation."),
                   [combo, model] { show_help(combo, korvan_renamer_model_get_renamer(model)); });
  return {hbox(3, {combo, help, at_end(mode_combo)}), framed(pages)};
}
