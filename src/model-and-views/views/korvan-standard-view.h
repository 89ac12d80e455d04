// KorvanStandardView: what the four folder views share, around the item widget of a subclass.
#pragma once

#include "base/object.h"
#include "widgets/kit/actions.h"

struct KorvanFile;
struct KorvanListModel;
struct KorvanPreferences;
struct KorvanStandardView;

struct KorvanStandardViewClass : GtkScrolledWindowClass {
  // These two merge and remove the subclass's own menus, and may be left as they are.
  void (*connect_ui_manager)(KorvanStandardView* view, GtkUIManager* manager);
  void (*disconnect_ui_manager)(KorvanStandardView* view, GtkUIManager* manager);

  // In row order. A copy of each path would cost a large folder more than the walk does.
  void (*selected_foreach)(KorvanStandardView* view,
                           const std::function<void(GtkTreePath*)>& function);
  void (*select_all)(KorvanStandardView* view);
  void (*unselect_all)(KorvanStandardView* view);
  // These three are called once per row, so none of them may walk the rows.
  void (*select_path)(KorvanStandardView* view, GtkTreePath* path);
  void (*unselect_path)(KorvanStandardView* view, GtkTreePath* path);
  bool (*path_is_selected)(KorvanStandardView* view, GtkTreePath* path);

  void (*set_cursor)(KorvanStandardView* view, GtkTreePath* path, bool start_editing);
  void (*scroll_to_path)(KorvanStandardView* view, GtkTreePath* path, bool use_align,
                         float row_align, float column_align);
  // The position is in the coordinates of the item widget, as a drag reports it.
  TreePath (*get_path_at_pos)(KorvanStandardView* view, int x, int y);
  bool (*get_visible_range)(KorvanStandardView* view, TreePath& first, TreePath& last);
  // Marks the row as the target of a drop; null clears the mark.
  void (*highlight_path)(KorvanStandardView* view, GtkTreePath* path);

  // The preference that keeps the class's last zoom level.
  const char* zoom_level_property_name;
};

// Implements KorvanNavigator, KorvanComponent and KorvanView. A subclass adds its item widget as
// the child during instance-init; the child needs the properties "model", "single-click" and
// "single-click-timeout".
struct KorvanStandardView : GtkScrolledWindow {
  using Class = KorvanStandardViewClass;

  // For the subclasses. All are there from instance-init to finalize.
  KorvanPreferences* preferences;
  KorvanListModel* model;
  Actions* actions;
  GtkCellRenderer* icon_renderer;
  GtkCellRenderer* name_renderer;
  GtkCellRenderer* meta_renderer;

  struct State;
  State* state;
};
DECLARE_TYPE(KorvanStandardView, korvan_standard_view, KORVAN, STANDARD_VIEW)

// To be called whenever the item widget's selection has changed.
void korvan_standard_view_selection_changed(KorvanStandardView* view);

// The file menu when rows are selected, else the folder menu.
void korvan_standard_view_popup_context_menu(KorvanStandardView* view, guint button, guint32 time);
// The folder menu, whatever is selected.
void korvan_standard_view_popup_folder_menu(KorvanStandardView* view);
// For a right-button press on an item, which becomes either a menu or a drag.
void korvan_standard_view_queue_popup(KorvanStandardView* view, GdkEventButton* event);

void korvan_standard_view_set_font_size(KorvanStandardView* view, int points);

// Null past the last row.
Ref<KorvanFile> korvan_standard_view_get_file(KorvanStandardView* view, GtkTreePath* path);
// Selects the row and nothing else.
void korvan_standard_view_select_only(KorvanStandardView* view, GtkTreePath* path);
// A right-button press on a row: selects it unless it is selected, and queues the popup.
void korvan_standard_view_press_menu_button(KorvanStandardView* view, GtkTreePath* path,
                                            GdkEventButton* event);
// Pops up the context menu if the key is Menu or Shift+F10, and tells whether it was.
bool korvan_standard_view_handle_menu_key(KorvanStandardView* view, GdkEventKey* event);
// Activates an action of any group in the view's UI manager, such as the launcher's "open".
void korvan_standard_view_activate_action(KorvanStandardView* view, const char* name);
// Makes the name renderer editable for as long as `place_cursor` runs.
void korvan_standard_view_with_editable_name(KorvanStandardView* view,
                                             const std::function<void()>& place_cursor);
// For a subclass's get_accessible: describes the object as a directory pane and returns it.
AtkObject* korvan_standard_view_describe(AtkObject* accessible, const char* name,
                                         const char* description);
