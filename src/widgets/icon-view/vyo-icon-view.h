// VyoIconView: the rows of a list model as a grid of items, drawn by cell renderers.
//
// Cells are packed through GtkCellLayout. "Widget coordinates" count from the visible top left
// corner, "icon coordinates" from that of the whole grid; pointer events carry the latter.
//
// Signals: "item-activated" (path) and "selection-changed", besides the actions in the class below.
#pragma once

#include "base/object.h"
#include "widgets/kit/toolkit.h"

enum VyoIconViewLayoutMode { VYO_ICON_VIEW_LAYOUT_ROWS, VYO_ICON_VIEW_LAYOUT_COLS };
GType vyo_icon_view_layout_mode_get_type();

enum VyoIconViewDropPosition {
  VYO_ICON_VIEW_NO_DROP,
  VYO_ICON_VIEW_DROP_INTO,
  VYO_ICON_VIEW_DROP_LEFT,
  VYO_ICON_VIEW_DROP_RIGHT,
  VYO_ICON_VIEW_DROP_ABOVE,
  VYO_ICON_VIEW_DROP_BELOW,
};
GType vyo_icon_view_drop_position_get_type();

struct VyoIconView : GtkContainer {
  struct Class : GtkContainerClass {
    void (*set_scroll_adjustments)(VyoIconView*, GtkAdjustment* horizontal,
                                   GtkAdjustment* vertical);
    void (*item_activated)(VyoIconView*, GtkTreePath*);
    void (*selection_changed)(VyoIconView*);
    void (*select_all)(VyoIconView*);
    void (*unselect_all)(VyoIconView*);
    void (*select_cursor_item)(VyoIconView*);
    void (*toggle_cursor_item)(VyoIconView*);
    gboolean (*move_cursor)(VyoIconView*, GtkMovementStep, int count);
    gboolean (*activate_cursor_item)(VyoIconView*);
    gboolean (*start_interactive_search)(VyoIconView*);
  };
  struct State;
  State* state;
};
DECLARE_TYPE(VyoIconView, vyo_icon_view, VYO, ICON_VIEW)

GtkWidget* vyo_icon_view_new();
GtkWidget* vyo_icon_view_new_with_model(GtkTreeModel* model);

GtkTreeModel* vyo_icon_view_get_model(VyoIconView* icon_view);
void vyo_icon_view_set_model(VyoIconView* icon_view, GtkTreeModel* model);

// With one of these set, the view packs a renderer of its own for the column. -1 stands for none.
int vyo_icon_view_get_pixbuf_column(VyoIconView* icon_view);
void vyo_icon_view_set_pixbuf_column(VyoIconView* icon_view, int column);
int vyo_icon_view_get_text_column(VyoIconView* icon_view);
void vyo_icon_view_set_text_column(VyoIconView* icon_view, int column);
int vyo_icon_view_get_markup_column(VyoIconView* icon_view);
void vyo_icon_view_set_markup_column(VyoIconView* icon_view, int column);

VyoIconViewLayoutMode vyo_icon_view_get_layout_mode(VyoIconView* icon_view);
void vyo_icon_view_set_layout_mode(VyoIconView* icon_view, VyoIconViewLayoutMode layout_mode);
// The direction in which the cells of one item are stacked.
GtkOrientation vyo_icon_view_get_orientation(VyoIconView* icon_view);
void vyo_icon_view_set_orientation(VyoIconView* icon_view, GtkOrientation orientation);
// -1 stands for as many as fit.
int vyo_icon_view_get_columns(VyoIconView* icon_view);
void vyo_icon_view_set_columns(VyoIconView* icon_view, int columns);
// -1 stands for the width of the widest item.
int vyo_icon_view_get_item_width(VyoIconView* icon_view);
void vyo_icon_view_set_item_width(VyoIconView* icon_view, int item_width);
int vyo_icon_view_get_spacing(VyoIconView* icon_view);
void vyo_icon_view_set_spacing(VyoIconView* icon_view, int spacing);
int vyo_icon_view_get_row_spacing(VyoIconView* icon_view);
void vyo_icon_view_set_row_spacing(VyoIconView* icon_view, int row_spacing);
int vyo_icon_view_get_column_spacing(VyoIconView* icon_view);
void vyo_icon_view_set_column_spacing(VyoIconView* icon_view, int column_spacing);
int vyo_icon_view_get_margin(VyoIconView* icon_view);
void vyo_icon_view_set_margin(VyoIconView* icon_view, int margin);
// To be called when something that the view cannot see, such as a font, changes what cells measure.
void vyo_icon_view_invalidate_sizes(VyoIconView* icon_view);

GtkSelectionMode vyo_icon_view_get_selection_mode(VyoIconView* icon_view);
void vyo_icon_view_set_selection_mode(VyoIconView* icon_view, GtkSelectionMode mode);
void vyo_icon_view_select_path(VyoIconView* icon_view, GtkTreePath* path);
void vyo_icon_view_unselect_path(VyoIconView* icon_view, GtkTreePath* path);
bool vyo_icon_view_path_is_selected(VyoIconView* icon_view, GtkTreePath* path);
void vyo_icon_view_select_all(VyoIconView* icon_view);
void vyo_icon_view_unselect_all(VyoIconView* icon_view);
// Both go in model order. The path that `function` receives lasts for that call only.
OwnedList<GtkTreePath> vyo_icon_view_get_selected_items(VyoIconView* icon_view);
void vyo_icon_view_selected_foreach(VyoIconView* icon_view,
                                    const std::function<void(GtkTreePath*)>& function);

// Here and below, any out-parameter may be null.
void vyo_icon_view_widget_to_icon_coords(VyoIconView* icon_view, int x, int y, int* icon_x,
                                         int* icon_y);
void vyo_icon_view_icon_to_widget_coords(VyoIconView* icon_view, int icon_x, int icon_y, int* x,
                                         int* y);
// The item that has a cell at a point in widget coordinates.
TreePath vyo_icon_view_get_path_at_pos(VyoIconView* icon_view, int x, int y);
// The same, with the cell, for a point in icon coordinates.
bool vyo_icon_view_get_item_at_pos(VyoIconView* icon_view, int x, int y, TreePath* path,
                                   GtkCellRenderer** cell);
bool vyo_icon_view_get_visible_range(VyoIconView* icon_view, TreePath* start, TreePath* end);

bool vyo_icon_view_get_cursor(VyoIconView* icon_view, TreePath* path, GtkCellRenderer** cell);
void vyo_icon_view_set_cursor(VyoIconView* icon_view, GtkTreePath* path, GtkCellRenderer* cell,
                              bool start_editing);
// Waits for the layout when the view has none yet, or is about to make a new one.
void vyo_icon_view_scroll_to_path(VyoIconView* icon_view, GtkTreePath* path, bool use_align,
                                  float row_align, float col_align);

void vyo_icon_view_item_activated(VyoIconView* icon_view, GtkTreePath* path);
bool vyo_icon_view_get_single_click(VyoIconView* icon_view);
void vyo_icon_view_set_single_click(VyoIconView* icon_view, bool single_click);
// How many milliseconds the pointer rests on an item until it is selected; 0 for never.
guint vyo_icon_view_get_single_click_timeout(VyoIconView* icon_view);
void vyo_icon_view_set_single_click_timeout(VyoIconView* icon_view, guint timeout);

// As with the toolkit's tree view, a comparison answers false for a match.
using VyoIconViewSearchEqualFunc =
    std::function<bool(GtkTreeModel* model, int column, const char* key, GtkTreeIter* iter)>;
using VyoIconViewSearchPositionFunc = std::function<void(VyoIconView* icon_view, GtkWidget* popup)>;

bool vyo_icon_view_get_enable_search(VyoIconView* icon_view);
void vyo_icon_view_set_enable_search(VyoIconView* icon_view, bool enable_search);
int vyo_icon_view_get_search_column(VyoIconView* icon_view);
void vyo_icon_view_set_search_column(VyoIconView* icon_view, int search_column);
// An empty function brings the default back.
VyoIconViewSearchEqualFunc vyo_icon_view_get_search_equal_func(VyoIconView* icon_view);
void vyo_icon_view_set_search_equal_func(VyoIconView* icon_view,
                                         VyoIconViewSearchEqualFunc function);
VyoIconViewSearchPositionFunc vyo_icon_view_get_search_position_func(VyoIconView* icon_view);
void vyo_icon_view_set_search_position_func(VyoIconView* icon_view,
                                            VyoIconViewSearchPositionFunc function);

// Dragging and dropping rows, for models that implement GtkTreeDragSource and GtkTreeDragDest.
void vyo_icon_view_enable_model_drag_source(VyoIconView* icon_view,
                                            GdkModifierType start_button_mask,
                                            const GtkTargetEntry* targets, int n_targets,
                                            GdkDragAction actions);
void vyo_icon_view_enable_model_drag_dest(VyoIconView* icon_view, const GtkTargetEntry* targets,
                                          int n_targets, GdkDragAction actions);
void vyo_icon_view_unset_model_drag_source(VyoIconView* icon_view);
void vyo_icon_view_unset_model_drag_dest(VyoIconView* icon_view);
bool vyo_icon_view_get_reorderable(VyoIconView* icon_view);
void vyo_icon_view_set_reorderable(VyoIconView* icon_view, bool reorderable);

// The item that is marked as the place of a drop; a null path for none.
void vyo_icon_view_set_drag_dest_item(VyoIconView* icon_view, GtkTreePath* path,
                                      VyoIconViewDropPosition position);
void vyo_icon_view_get_drag_dest_item(VyoIconView* icon_view, TreePath* path,
                                      VyoIconViewDropPosition* position);
// Where a drop at a point in icon coordinates would go.
bool vyo_icon_view_get_dest_item_at_pos(VyoIconView* icon_view, int drag_x, int drag_y,
                                        TreePath* path, VyoIconViewDropPosition* position);
Ref<GdkPixmap> vyo_icon_view_create_drag_icon(VyoIconView* icon_view, GtkTreePath* path);
