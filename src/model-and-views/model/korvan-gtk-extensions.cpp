/*
 * Small helpers over GTK and Pango: they turn a loosely typed parent into a screen and window,
 * fill in tooltips, actions and stock icons, run a menu until it closes, and hand out ready-made
 * text attributes. The menu runner relies on the parent lookup for its screen. The attribute lists
 * are built on first use and then shared by all callers.
 */
#include "model-and-views/model/korvan-gtk-extensions.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-compat.h"

namespace {

GdkScreen* screen_of(gpointer parent) {
  if (!parent)
    return korvan_gdk_screen_get_default();
  return GDK_IS_SCREEN(parent) ? GDK_SCREEN(parent) : gtk_widget_get_screen(GTK_WIDGET(parent));
}

// Null for a null parent, for a screen, and for a widget that is not inside a window, since
// gtk_widget_get_toplevel then returns the topmost widget, whatever its type.
GtkWindow* shown_window_of(gpointer parent) {
  GtkWidget* top = GTK_IS_WIDGET(parent) ? gtk_widget_get_toplevel(GTK_WIDGET(parent)) : nullptr;
  if (!GTK_IS_WINDOW(top))
    return nullptr;
  // Showing it "now" waits for a map event, which an iconified window would never get.
  if (!vyo_compat_widget_get_visible(top))
    gtk_widget_show_now(top);
  return GTK_WINDOW(top);
}

// A new attribute spans the whole text.
PangoAttrList* attribute_list(std::initializer_list<PangoAttribute*> attributes) {
  // The list takes ownership of each attribute inserted, so the caller frees none of them.
  PangoAttrList* list = pango_attr_list_new();
  for (PangoAttribute* attribute : attributes)
    pango_attr_list_insert(list, attribute);
  return list;
}

} // namespace

// Asking for the window has a side effect: a hidden one is shown, and the call returns only once
// it is mapped. Callers that need just the screen leave `window` null. For a parent that is a
// screen, `*window` becomes null; for one of a wrong type, it is left untouched.
GdkScreen* korvan_util_parse_parent(gpointer parent, GtkWindow** window) {
  g_return_val_if_fail(parent == nullptr || GDK_IS_SCREEN(parent) || GTK_IS_WIDGET(parent),
                       nullptr);
  GdkScreen* screen = screen_of(parent);
  if (window)
    *window = shown_window_of(parent);
  return screen;
}

GdkScreen* korvan_gdk_screen_get_default() {
  return gdk_screen_get_default();
}

// The type check stands before va_start, so that its early return leaves no argument list open.
// The formatted string is a temporary that lives until the setter returns, which is enough because
// GTK keeps its own copy.
void korvan_gtk_action_set_tooltip(GtkAction* action, const char* format, ...) {
  g_return_if_fail(GTK_IS_ACTION(action));
  va_list arguments;
  va_start(arguments, format);
  gtk_action_set_tooltip(action, format_text_list(format, arguments).c_str());
  va_end(arguments);
}

void korvan_gtk_widget_set_tooltip(GtkWidget* widget, const char* format, ...) {
  g_return_if_fail(GTK_IS_WIDGET(widget));
  va_list arguments;
  va_start(arguments, format);
  gtk_widget_set_tooltip_text(widget, format_text_list(format, arguments).c_str());
  va_end(arguments);
}

// The name must belong to the group. For any other the lookup gives null, which GTK's setter
// rejects with a warning.
void korvan_gtk_action_group_set_action_sensitive(GtkActionGroup* group, const char* name,
                                                  bool sensitive) {
  g_return_if_fail(GTK_IS_ACTION_GROUP(group));
  gtk_action_set_sensitive(gtk_action_group_get_action(group, name), sensitive);
}

// Groups are searched in the manager's order, so the first one wins when two have an action of the
// same name. The result is borrowed, and null when no group knows the name.
GtkAction* korvan_gtk_ui_manager_get_action_by_name(GtkUIManager* ui_manager, const char* name) {
  g_return_val_if_fail(GTK_IS_UI_MANAGER(ui_manager), nullptr);
  for (auto* group : ListView<GtkActionGroup>(gtk_ui_manager_get_action_groups(ui_manager)))
    if (GtkAction* action = gtk_action_group_get_action(group, name))
      return action;
  return nullptr;
}

// An absolute path such as "/usr/share/pixmaps/a.png" is loaded as a file, while a plain name such
// as "folder" is looked up in the icon theme. The icon set copies the source and the factory takes
// its own reference to the set, so both locals can be released on return.
void korvan_gtk_icon_factory_insert_icon(GtkIconFactory* factory, const char* stock_id,
                                         const char* icon) {
  g_return_if_fail(GTK_IS_ICON_FACTORY(factory));
  const Owned<GtkIconSource> source = own(gtk_icon_source_new());
  if (g_path_is_absolute(icon))
    gtk_icon_source_set_filename(source.get(), icon);
  else
    gtk_icon_source_set_icon_name(source.get(), icon);

  const Ref<GtkIconSet> set = adopt(gtk_icon_set_new());
  gtk_icon_set_add_source(set, source.get());
  gtk_icon_factory_add(factory, stock_id, set);
}

void korvan_gtk_label_set_a11y_relation(GtkLabel* label, GtkWidget* widget) {
  g_return_if_fail(GTK_IS_LABEL(label));
  g_return_if_fail(GTK_IS_WIDGET(widget));
  set_label_for(GTK_WIDGET(label), widget);
}

// Blocks in a nested main loop until the menu closes, so other events are handled meanwhile and
// `data` must last until the return. Sinking the menu keeps it alive for that time; a new menu
// that nobody else holds goes away afterwards.
void korvan_gtk_menu_run(GtkMenu* menu, gpointer parent, GtkMenuPositionFunc position_func,
                         gpointer data, guint button, guint32 time) {
  g_return_if_fail(GTK_IS_MENU(menu));
  const Ref<GtkWidget> widget = sink(GTK_WIDGET(menu));
  gtk_menu_set_screen(menu, korvan_util_parse_parent(parent));
  gtk_menu_popup(menu, nullptr, nullptr, position_func, data, button, time);

  // Without the grab, which another program may hold, the menu neither shows nor deactivates.
  if (!gtk_widget_get_mapped(widget))
    return;

  const Owned<GMainLoop> loop = own(g_main_loop_new(nullptr, false));
  // Declared after the loop and therefore destroyed before it, so no handler is left with a
  // reference to a loop that is gone. Whichever signal comes first ends the wait, and a second
  // quit does no harm.
  Connections endings;
  for (const char* signal : {"deactivate", "unmap"})
    endings += connect_signal(menu, signal, [&] { g_main_loop_quit(loop.get()); });
  g_main_loop_run(loop.get());
  gtk_grab_remove(widget);
}

// Counts top-level rows only: with 5 of them the path is that of row 4, even if that row has
// children. An empty model gives a null path.
TreePath korvan_gtk_tree_model_get_last_path(GtkTreeModel* model) {
  g_return_val_if_fail(GTK_IS_TREE_MODEL(model), nullptr);
  const int count = gtk_tree_model_iter_n_children(model, nullptr);
  return count > 0 ? row_path(count - 1) : nullptr;
}

// As with the lists below, the static keeps the only reference made here. Callers borrow the list
// and must neither release nor change it, as that would reach every other user.
PangoAttrList* korvan_pango_attr_list_big() {
  static PangoAttrList* const list = attribute_list({pango_attr_scale_new(PANGO_SCALE_LARGE)});
  return list;
}

PangoAttrList* korvan_pango_attr_list_big_bold() {
  static PangoAttrList* const list = attribute_list(
      {pango_attr_scale_new(PANGO_SCALE_LARGE), pango_attr_weight_new(PANGO_WEIGHT_BOLD)});
  return list;
}

PangoAttrList* korvan_pango_attr_list_bold() {
  static PangoAttrList* const list = attribute_list({pango_attr_weight_new(PANGO_WEIGHT_BOLD)});
  return list;
}

PangoAttrList* korvan_pango_attr_list_italic() {
  static PangoAttrList* const list = attribute_list({pango_attr_style_new(PANGO_STYLE_ITALIC)});
  return list;
}

PangoAttrList* korvan_pango_attr_list_small_italic() {
  static PangoAttrList* const list = attribute_list(
      {pango_attr_scale_new(PANGO_SCALE_SMALL), pango_attr_style_new(PANGO_STYLE_ITALIC)});
  return list;
}

PangoAttrList* korvan_pango_attr_list_underline_single() {
  static PangoAttrList* const list =
      attribute_list({pango_attr_underline_new(PANGO_UNDERLINE_SINGLE)});
  return list;
}
