// The four interfaces through which an extension adds to the file manager.
//
// A slot borrows its arguments and returns a new list of new objects, or null. The functions that
// call the slots return one ordinary reference per object, and every object keeps its provider
// alive.
#pragma once

#include "extensions/korvanx-file-info.h"
#include "extensions/korvanx-property-page.h"
#include "extensions/korvanx-renamer.h"

// Actions for the context menus and the drop menu. Any slot may stay empty.
struct KorvanxMenuProvider;
DECLARE_TYPE(KorvanxMenuProvider, korvanx_menu_provider, KORVANX, MENU_PROVIDER)

struct KorvanxMenuProviderIface : GTypeInterface {
  GList* (*get_file_actions)(KorvanxMenuProvider* provider, GtkWidget* window, GList* files);
  GList* (*get_folder_actions)(KorvanxMenuProvider* provider, GtkWidget* window,
                               KorvanxFileInfo* folder);
  GList* (*get_dnd_actions)(KorvanxMenuProvider* provider, GtkWidget* window,
                            KorvanxFileInfo* folder, GList* files);
};

RefList<GtkAction> korvanx_menu_provider_get_file_actions(KorvanxMenuProvider* provider,
                                                          GtkWidget* window, GList* files);
RefList<GtkAction> korvanx_menu_provider_get_folder_actions(KorvanxMenuProvider* provider,
                                                            GtkWidget* window,
                                                            KorvanxFileInfo* folder);
RefList<GtkAction> korvanx_menu_provider_get_dnd_actions(KorvanxMenuProvider* provider,
                                                         GtkWidget* window, KorvanxFileInfo* folder,
                                                         GList* files);

// Actions for the window's Edit menu.
struct KorvanxPreferencesProvider;
DECLARE_TYPE(KorvanxPreferencesProvider, korvanx_preferences_provider, KORVANX,
             PREFERENCES_PROVIDER)

struct KorvanxPreferencesProviderIface : GTypeInterface {
  GList* (*get_actions)(KorvanxPreferencesProvider* provider, GtkWidget* window);
};

RefList<GtkAction> korvanx_preferences_provider_get_actions(KorvanxPreferencesProvider* provider,
                                                            GtkWidget* window);

// Pages for the properties dialog. The slot may return them floating.
struct KorvanxPropertyPageProvider;
DECLARE_TYPE(KorvanxPropertyPageProvider, korvanx_property_page_provider, KORVANX,
             PROPERTY_PAGE_PROVIDER)

struct KorvanxPropertyPageProviderIface : GTypeInterface {
  GList* (*get_pages)(KorvanxPropertyPageProvider* provider, GList* files);
};

RefList<KorvanxPropertyPage>
korvanx_property_page_provider_get_pages(KorvanxPropertyPageProvider* provider, GList* files);

// Rename methods for the bulk renamer. The slot may return them floating.
struct KorvanxRenamerProvider;
DECLARE_TYPE(KorvanxRenamerProvider, korvanx_renamer_provider, KORVANX, RENAMER_PROVIDER)

struct KorvanxRenamerProviderIface : GTypeInterface {
  GList* (*get_renamers)(KorvanxRenamerProvider* provider);
};

RefList<KorvanxRenamer> korvanx_renamer_provider_get_renamers(KorvanxRenamerProvider* provider);
