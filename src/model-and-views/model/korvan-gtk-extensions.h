// Small toolkit helpers that the views, the window and the dialogs share.
#pragma once

#include "widgets/kit/toolkit.h"

// The screen of a parent that is a GdkScreen, a widget or null. `window` receives a widget's
// top-level window, shown so that dialogs can be transient for it, or else null.
GdkScreen* korvan_util_parse_parent(gpointer parent, GtkWindow** window = nullptr);
GdkScreen* korvan_gdk_screen_get_default();

void korvan_gtk_action_set_tooltip(GtkAction* action, const char* format, ...) G_GNUC_PRINTF(2, 3);
void korvan_gtk_widget_set_tooltip(GtkWidget* widget, const char* format, ...) G_GNUC_PRINTF(2, 3);

void korvan_gtk_action_group_set_action_sensitive(GtkActionGroup* group, const char* name,
                                                  bool sensitive);
GtkAction* korvan_gtk_ui_manager_get_action_by_name(GtkUIManager* ui_manager, const char* name);

// `icon` is an absolute file name or the name of a themed icon.
void korvan_gtk_icon_factory_insert_icon(GtkIconFactory* factory, const char* stock_id,
                                         const char* icon);

// Tells accessibility tools that the label describes the widget.
void korvan_gtk_label_set_a11y_relation(GtkLabel* label, GtkWidget* widget);

// Pops the menu up on the screen of `parent` and returns when it has closed. A floating menu is
// consumed.
void korvan_gtk_menu_run(GtkMenu* menu, gpointer parent, GtkMenuPositionFunc position_func,
                         gpointer data, guint button, guint32 time);

// Of the last top-level row; null for an empty model.
TreePath korvan_gtk_tree_model_get_last_path(GtkTreeModel* model);

// Shared for the life of the process.
PangoAttrList* korvan_pango_attr_list_big();
PangoAttrList* korvan_pango_attr_list_big_bold();
PangoAttrList* korvan_pango_attr_list_bold();
PangoAttrList* korvan_pango_attr_list_italic();
PangoAttrList* korvan_pango_attr_list_small_italic();
PangoAttrList* korvan_pango_attr_list_underline_single();
