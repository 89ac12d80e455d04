#include "model-and-views/application/korvan-dnd.h"

#include "base/kit.h"
#include "extensions/korvanx-provider-factory.h"
#include "extensions/korvanx-providers.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/pointer.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <algorithm>
#include <array>

namespace {

struct FolderDrop {
  GdkDragAction action;
  const char* label;
  const char* icon_name;
  decltype(&korvan_application_copy_into) perform;
};

constexpr std::array folder_drops = {
    FolderDrop{GDK_ACTION_COPY, N_("_Copy here"), "stock_folder-copy",
               korvan_application_copy_into},
    FolderDrop{GDK_ACTION_MOVE, N_("_Move here"), "stock_folder-move",
               korvan_application_move_into},
    FolderDrop{GDK_ACTION_LINK, N_("_Link here"), nullptr, korvan_application_link_into},
};

GtkWidget* drop_item(const FolderDrop& drop, GdkDragAction& answer) {
  GtkWidget* item = gtk_image_menu_item_new_with_mnemonic(_(drop.label));
  if (drop.icon_name)
    gtk_image_menu_item_set_image(
        GTK_IMAGE_MENU_ITEM(item),
        shown(gtk_image_new_from_icon_name(drop.icon_name, GTK_ICON_SIZE_MENU)));
  g_object_set_data(G_OBJECT(item), "dnd-action", GUINT_TO_POINTER(drop.action));
  on_signal(item, "activate", [&] { answer = drop.action; });
  return item;
}

// Extensions are asked only about files that are all known already.
RefList<GtkAction> extension_actions(GtkWidget* widget, KorvanFile* folder,
                                     ListView<KorvanVfsPath> paths) {
  GtkWidget* window = gtk_widget_get_toplevel(widget);
  if (!vyo_compat_widget_is_toplevel(window) ||
      !std::ranges::all_of(paths, korvan_file_cache_lookup))
    return {};

  RefList<KorvanFile> files;
  for (KorvanVfsPath* path : paths)
    files.push_back(korvan_file_cache_lookup(path));

  RefList<GtkAction> actions;
  for (auto* provider : list_providers<KorvanxMenuProvider>(korvanx_menu_provider_get_type()))
    actions.append(korvanx_menu_provider_get_dnd_actions(provider, window,
                                                         KORVANX_FILE_INFO(folder), files.get()));
  return actions;
}

bool execute_with(GtkWidget* widget, KorvanFile* program, ListView<KorvanVfsPath> paths) {
  Error error;
  if (korvan_file_execute(program, gtk_widget_get_screen(widget), paths, error.out()))
    return true;
  korvan_dialogs_show_error(widget, error.get(), _("Failed to execute file \"%s\""),
                            korvan_file_get_display_name(program));
  return false;
}

} // namespace

GdkDragAction korvan_dnd_ask(GtkWidget* widget, KorvanFile* folder, ListView<KorvanVfsPath> paths,
                             guint time, GdkDragAction actions) {
  g_return_val_if_fail(GTK_IS_WIDGET(widget), GdkDragAction{});
  g_return_val_if_fail(KORVAN_IS_FILE(folder), GdkDragAction{});

  GdkDragAction answer{};
  const ScopedWidget menu(gtk_menu_new());
  const auto append = [&](GtkWidget* item) {
    gtk_menu_shell_append(GTK_MENU_SHELL(menu.get()), shown(item));
  };

  for (const FolderDrop& drop : folder_drops)
    if (actions & drop.action)
      append(drop_item(drop, answer));
  append(gtk_separator_menu_item_new());

  const RefList<GtkAction> extras = extension_actions(widget, folder, paths);
  for (GtkAction* action : extras)
    append(gtk_action_create_menu_item(action));
  if (!extras.empty())
    append(gtk_separator_menu_item_new());
  append(gtk_image_menu_item_new_from_stock(GTK_STOCK_CANCEL, nullptr));

  korvan_gtk_menu_run(GTK_MENU(menu.get()), widget, nullptr, nullptr, menu_button, time);
  return answer;
}

bool korvan_dnd_perform(GtkWidget* widget, KorvanFile* target, ListView<KorvanVfsPath> paths,
                        GdkDragAction action, NewFilesHandler new_files) {
  g_return_val_if_fail(GTK_IS_WIDGET(widget), false);
  g_return_val_if_fail(KORVAN_IS_FILE(target), false);

  if (!korvan_file_is_directory(target))
    return korvan_file_is_executable(target) && execute_with(widget, target, paths);

  const auto* drop = std::ranges::find(folder_drops, action, &FolderDrop::action);
  if (drop == folder_drops.end())
    return false;
  drop->perform(korvan_application_get().get(), widget, paths, korvan_file_get_path(target),
                std::move(new_files));
  return true;
}
