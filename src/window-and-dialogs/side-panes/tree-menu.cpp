#include "window-and-dialogs/side-panes/tree-menu.h"

#include "base/kit.h"
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "window-and-dialogs/dialogs/korvan-create-dialog.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"
#include "window-and-dialogs/side-panes/place-menu.h"

namespace {

bool can_be_removed(const Place& place) {
  const Ref<KorvanFile> parent =
      place.file && !place.volume ? korvan_file_get_parent(place.file) : nullptr;
  return parent && korvan_file_is_writable(parent);
}

void add_create_item(PlaceMenu& menu, GtkWidget* view,
                     const std::function<NewFilesHandler()>& on_new_folder) {
  KorvanFile* folder = menu.place().file;
  menu.add(_("Create _Folder..."), nullptr, korvan_file_is_writable(folder),
           [view, folder, &on_new_folder] {
             if (const Ref<KorvanVfsPath> path = ask_for_new_folder(view, folder))
               korvan_application_mkdir(korvan_application_get().get(), view,
                                        RefList<KorvanVfsPath>{path}, on_new_folder());
           });
  menu.add_separator();
}

void add_edit_items(PlaceMenu& menu, GtkWidget* view) {
  const Place& place = menu.place();
  KorvanFile* folder = place.file;
  const Ref<KorvanClipboardManager> clipboard =
      korvan_clipboard_manager_get_for_display(gtk_widget_get_display(view));

  if (!place.volume) {
    menu.add(_("Cu_t"), GTK_STOCK_CUT, can_be_removed(place),
             [=] { korvan_clipboard_manager_cut_files(clipboard, RefList<KorvanFile>{folder}); });
    menu.add(_("_Copy"), GTK_STOCK_COPY, !korvan_file_is_root(folder),
             [=] { korvan_clipboard_manager_copy_files(clipboard, RefList<KorvanFile>{folder}); });
  }
  menu.add(
      _("_Paste Into Folder"), GTK_STOCK_PASTE,
      korvan_file_is_writable(folder) && korvan_clipboard_manager_get_can_paste(clipboard),
      [=] { korvan_clipboard_manager_paste_files(clipboard, korvan_file_get_path(folder), view); });
  if (!place.volume)
    menu.add(_("_Delete"), GTK_STOCK_DELETE, can_be_removed(place),
             [view, &place] { delete_place(view, place); });

  if (!place.volume && !korvan_file_is_trashed(folder)) {
    menu.add_separator();
    menu.add(_("_Rename..."), nullptr, korvan_file_is_writable(folder),
             [=] { korvan_dialogs_show_rename_file(view, folder); });
  }
  menu.add_separator();
}

} // namespace

void run_tree_menu(const PlaceRows& rows, GtkTreePath* row, guint button, guint32 time,
                   const std::function<NewFilesHandler()>& on_new_folder) {
  PlaceMenu menu(rows, rows.at(row));
  GtkWidget* view = rows.widget();
  KorvanFile* folder = menu.place().file;
  if (folder) {
    if (!korvan_file_is_trashed(folder))
      add_create_item(menu, view, on_new_folder);
    add_edit_items(menu, view);
    menu.add_extension_actions();
  }
  menu.add(_("P_roperties..."), GTK_STOCK_PROPERTIES, folder != nullptr,
           [=] { korvan_show_properties_dialog(view, folder); });
  menu.run(button, time);
}

void delete_place(GtkWidget* view, const Place& place) {
  if (can_be_removed(place))
    korvan_application_unlink_files(korvan_application_get().get(), view,
                                    RefList<KorvanFile>{place.file});
}
