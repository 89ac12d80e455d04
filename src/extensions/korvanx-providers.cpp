/*
 * Asks extensions for menu actions, property pages and renamers. Each public getter checks its
 * arguments and hands one interface slot to ask(), which calls it on the provider and passes the
 * raw list to made_by(). That step turns floating references into ordinary ones and ties each
 * object to its provider. Failed checks and empty slots both end in an empty list, so callers need
 * no special case for them.
 */
#include "extensions/korvanx-providers.h"

#include "extensions/made-by.h"

namespace {

// Nothing when the provider's class has left the slot empty.
template <typename Result, typename Slots, typename Slot, typename Provider>
RefList<Result> ask(GType type, Slot Slots::*slot, Provider* provider, auto... arguments) {
  // The slot is a pointer to member, so one template serves every interface here; the type picks
  // the interface table that is read from the provider.
  const Slot function = interface_of<Slots>(provider, type)->*slot;
  // The provider is both the first argument of the call and the maker that the results keep alive.
  // A null function becomes a null list, which GLib treats as empty.
  return made_by<Result>(provider, function ? function(provider, arguments...) : nullptr);
}

} // namespace

GType korvanx_menu_provider_get_type() {
  // The static makes registration happen once, on the first call, since a type name can be
  // registered only once. G_TYPE_OBJECT is a prerequisite because made_by() takes a GObject
  // reference on the provider.
  static const GType type =
      register_interface<KorvanxMenuProviderIface>("KorvanxMenuProvider", {G_TYPE_OBJECT});
  return type;
}

RefList<GtkAction> korvanx_menu_provider_get_file_actions(KorvanxMenuProvider* provider,
                                                          GtkWidget* window, GList* files) {
  g_return_val_if_fail(KORVANX_IS_MENU_PROVIDER(provider), RefList<GtkAction>());
  g_return_val_if_fail(GTK_IS_WINDOW(window), RefList<GtkAction>());
  // A GList without elements is a null pointer, so this demands at least one file.
  g_return_val_if_fail(files != nullptr, RefList<GtkAction>());
  return ask<GtkAction>(korvanx_menu_provider_get_type(),
                        &KorvanxMenuProviderIface::get_file_actions, provider, window, files);
}

RefList<GtkAction> korvanx_menu_provider_get_folder_actions(KorvanxMenuProvider* provider,
                                                            GtkWidget* window,
                                                            KorvanxFileInfo* folder) {
  g_return_val_if_fail(KORVANX_IS_MENU_PROVIDER(provider), RefList<GtkAction>());
  g_return_val_if_fail(GTK_IS_WINDOW(window), RefList<GtkAction>());
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(folder), RefList<GtkAction>());
  // This comes after the type check because it reads the folder.
  g_return_val_if_fail(korvanx_file_info_is_directory(folder), RefList<GtkAction>());
  return ask<GtkAction>(korvanx_menu_provider_get_type(),
                        &KorvanxMenuProviderIface::get_folder_actions, provider, window, folder);
}

RefList<GtkAction> korvanx_menu_provider_get_dnd_actions(KorvanxMenuProvider* provider,
                                                         GtkWidget* window, KorvanxFileInfo* folder,
                                                         GList* files) {
  g_return_val_if_fail(KORVANX_IS_MENU_PROVIDER(provider), RefList<GtkAction>());
  g_return_val_if_fail(GTK_IS_WINDOW(window), RefList<GtkAction>());
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(folder), RefList<GtkAction>());
  g_return_val_if_fail(korvanx_file_info_is_directory(folder), RefList<GtkAction>());
  g_return_val_if_fail(files != nullptr, RefList<GtkAction>());
  return ask<GtkAction>(korvanx_menu_provider_get_type(),
                        &KorvanxMenuProviderIface::get_dnd_actions, provider, window, folder,
                        files);
}

GType korvanx_preferences_provider_get_type() {
  static const GType type = register_interface<KorvanxPreferencesProviderIface>(
      "KorvanxPreferencesProvider", {G_TYPE_OBJECT});
  return type;
}

RefList<GtkAction> korvanx_preferences_provider_get_actions(KorvanxPreferencesProvider* provider,
                                                            GtkWidget* window) {
  g_return_val_if_fail(KORVANX_IS_PREFERENCES_PROVIDER(provider), RefList<GtkAction>());
  g_return_val_if_fail(GTK_IS_WINDOW(window), RefList<GtkAction>());
  return ask<GtkAction>(korvanx_preferences_provider_get_type(),
                        &KorvanxPreferencesProviderIface::get_actions, provider, window);
}

GType korvanx_property_page_provider_get_type() {
  static const GType type = register_interface<KorvanxPropertyPageProviderIface>(
      "KorvanxPropertyPageProvider", {G_TYPE_OBJECT});
  return type;
}

RefList<KorvanxPropertyPage>
korvanx_property_page_provider_get_pages(KorvanxPropertyPageProvider* provider, GList* files) {
  g_return_val_if_fail(KORVANX_IS_PROPERTY_PAGE_PROVIDER(provider), RefList<KorvanxPropertyPage>());
  g_return_val_if_fail(files != nullptr, RefList<KorvanxPropertyPage>());
  // Pages that arrive floating are sunk on the way out; otherwise the first container to take one
  // would claim the list's own reference.
  return ask<KorvanxPropertyPage>(korvanx_property_page_provider_get_type(),
                                  &KorvanxPropertyPageProviderIface::get_pages, provider, files);
}

GType korvanx_renamer_provider_get_type() {
  static const GType type =
      register_interface<KorvanxRenamerProviderIface>("KorvanxRenamerProvider", {G_TYPE_OBJECT});
  return type;
}

RefList<KorvanxRenamer> korvanx_renamer_provider_get_renamers(KorvanxRenamerProvider* provider) {
  g_return_val_if_fail(KORVANX_IS_RENAMER_PROVIDER(provider), RefList<KorvanxRenamer>());
  // This slot takes nothing but the provider, so ask() expands to a call with an empty argument
  // pack.
  return ask<KorvanxRenamer>(korvanx_renamer_provider_get_type(),
                             &KorvanxRenamerProviderIface::get_renamers, provider);
}
