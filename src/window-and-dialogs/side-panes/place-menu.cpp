#include "window-and-dialogs/side-panes/place-menu.h"

#include "base/kit.h"
#include "extensions/korvanx-provider-factory.h"
#include "extensions/korvanx-providers.h"
#include "model-and-views/application/korvan-application.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "widgets/kit/forms.h"
#include "window-and-dialogs/side-panes/volume-commands.h"

PlaceMenu::PlaceMenu(const PlaceRows& rows, Place place)
    : rows_(rows), place_(std::move(place)), view_(share(rows.widget())) {
  add(_("_Open"), GTK_STOCK_OPEN, bool(place_), [this] { rows_.open(place_); });
  add(_("Open in New Window"), nullptr, bool(place_), [this] { rows_.open_in_new_window(place_); });
  add_separator();

  if (place_.volume) {
    add_volume_items();
    add_separator();
  } else if (place_.is_trash()) {
    add(_("_Empty Trash"), nullptr, korvan_file_get_size(place_.file) > 0,
        [this] { korvan_application_empty_trash(korvan_application_get().get(), view_); });
    add_separator();
  }
}

void PlaceMenu::add_volume_items() {
  const bool mounted = korvan_vfs_volume_is_mounted(place_.volume);
  add(_("_Mount Volume"), nullptr, !mounted, [this] { rows_.ensure_mounted(place_); });
  if (korvan_vfs_volume_is_ejectable(place_.volume))
    add(_("E_ject Volume"), nullptr, true, [this] { eject_volume(view_, place_.volume); });
  else
    add(_("_Unmount Volume"), nullptr, mounted, [this] { unmount_volume(view_, place_.volume); });
}

void PlaceMenu::append(GtkWidget* item) {
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), item);
}

void PlaceMenu::add(const char* label, const char* stock_id, bool sensitive,
                    std::function<void()> action) {
  GtkWidget* item = shown(gtk_image_menu_item_new_with_mnemonic(label));
  if (stock_id)
    gtk_image_menu_item_set_image(GTK_IMAGE_MENU_ITEM(item),
                                  stock_image(stock_id, GTK_ICON_SIZE_MENU));
  gtk_widget_set_sensitive(item, sensitive);
  on_signal(item, "activate", std::move(action));
  append(item);
}

void PlaceMenu::add_separator() {
  append(shown(gtk_separator_menu_item_new()));
}

void PlaceMenu::add_extension_actions() {
  if (!place_.file || korvan_file_is_trashed(place_.file))
    return;

  bool any = false;
  for (KorvanxMenuProvider* provider :
       list_providers<KorvanxMenuProvider>(korvanx_menu_provider_get_type())) {
    for (GtkAction* action : korvanx_menu_provider_get_folder_actions(
             provider, gtk_widget_get_toplevel(view_), KORVANX_FILE_INFO(place_.file))) {
      append(gtk_action_create_menu_item(action));
      any = true;
    }
  }
  if (any)
    add_separator();
}

void PlaceMenu::run(guint button, guint32 time) {
  korvan_gtk_menu_run(GTK_MENU(menu_.get()), view_, nullptr, nullptr, button, time);
}
