/*
 * Shows the model's rows as a two-column tree view in a scroller and turns input on it into calls
 * to the listener or changes to the model. Rows dragged within the view are reordered as soon as
 * they are dropped. Dropped URIs take two steps: drag_drop asks for the data, and the
 * "drag-data-received" handler inserts the files and ends the drag. Both ways, and the mark shown
 * while the pointer moves, get their place from drop_position, so a drop lands where the mark was.
 */
#include "window-and-dialogs/renamer/renamer-list.h"

#include "base/kit.h"
#include "model-and-views/application/file-drop.h"
#include "model-and-views/views/renderers/korvan-icon-renderer.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/pointer.h"
#include "widgets/kit/tree-rows.h"
#include "widgets/vyo-compat.h"

namespace {

enum Target : guint { target_rows, target_uris };

// The entries stand in the order of Target, because is_target and enable_drag_and_drop use its
// values as indexes.
constexpr GtkTargetEntry targets[] = {
    target_entry("GTK_TREE_MODEL_ROW", target_rows, GTK_TARGET_SAME_WIDGET),
    target_entry(uri_list_target, target_uris),
};

// Stands for a drop below the last row. It is no row number, so nothing may be added to it: -1 + 1
// would mean the top of the list.
constexpr int at_the_end = -1;

bool is_target(GdkAtom atom, Target target) {
  return atom == vyo_compat_atom_intern_static_string(targets[target].target);
}

// The fixed sizing is required by the view's "fixed-height-mode", which GTK allows only if every
// column has it.
GtkTreeViewColumn* new_column(const char* title, int min_width) {
  return new_object<GtkTreeViewColumn>(GTK_TYPE_TREE_VIEW_COLUMN, "title", title, "min-width",
                                       min_width, "resizable", true, "sizing",
                                       GTK_TREE_VIEW_COLUMN_FIXED);
}

GtkCellRenderer* add_name_cell(GtkTreeViewColumn* column, KorvanRenamerModelColumn name) {
  auto* cell =
      new_object<GtkCellRenderer>(GTK_TYPE_CELL_RENDERER_TEXT, "ellipsize", PANGO_ELLIPSIZE_END);
  gtk_tree_view_column_pack_start(column, cell, true);
  gtk_tree_view_column_add_attribute(column, cell, "text", name);
  return cell;
}

// The icon is packed without expanding, so the name cell gets all the width that is left.
GtkTreeViewColumn* old_name_column() {
  GtkTreeViewColumn* column = new_column(_("Name"), 100);
  g_object_set(column, "spacing", 2, "fixed-width", 250, nullptr);

  GtkCellRenderer* icon = korvan_icon_renderer_new();
  g_object_set(icon, "size", KORVAN_ICON_SIZE_SMALLEST, nullptr);
  gtk_tree_view_column_pack_start(column, icon, false);
  gtk_tree_view_column_add_attribute(column, icon, "file", KORVAN_RENAMER_MODEL_COLUMN_FILE);
  add_name_cell(column, KORVAN_RENAMER_MODEL_COLUMN_OLDNAME);
  return column;
}

// Not by "weight-set", since a renderer forgets its weight whenever that is switched off.
void mark_conflict(GtkTreeViewColumn*, GtkCellRenderer* cell, GtkTreeModel* model, GtkTreeIter* row,
                   gpointer) {
  // One renderer draws all rows, so both properties are set for rows without a conflict too.
  // Otherwise the red of one row would carry over to the rows drawn after it.
  const bool conflict = cell_value<bool>(model, row, KORVAN_RENAMER_MODEL_COLUMN_CONFLICT);
  g_object_set(cell, "foreground", conflict ? "Red" : nullptr, "weight",
               conflict ? PANGO_WEIGHT_SEMIBOLD : PANGO_WEIGHT_NORMAL, nullptr);
}

GtkTreeViewColumn* new_name_column() {
  GtkTreeViewColumn* column = new_column(_("New Name"), 75);
  GtkCellRenderer* cell = add_name_cell(column, KORVAN_RENAMER_MODEL_COLUMN_NEWNAME);
  gtk_tree_view_column_set_cell_data_func(column, cell, mark_conflict, nullptr, nullptr);
  return column;
}

} // namespace

// The initializers build on each other: tree_model() reads model_, and the scroller wraps the
// finished view_.
RenamerList::RenamerList(KorvanRenamerModel* model, Listener listener)
    : model_(model), listener_(std::move(listener)),
      view_(GTK_TREE_VIEW(gtk_tree_view_new_with_model(tree_model()))),
      scroller_(scrolled(shown(view_), GTK_SHADOW_ETCHED_IN)) {
  gtk_tree_view_append_column(view_, old_name_column());
  gtk_tree_view_append_column(view_, new_name_column());
  g_object_set(view_, "search-column", KORVAN_RENAMER_MODEL_COLUMN_OLDNAME, "fixed-height-mode",
               true, "rubber-banding", true, "rules-hint", true, nullptr);
  gtk_tree_selection_set_mode(selection(), GTK_SELECTION_MULTIPLE);
  end_rubber_band_before_rows_go(view_);
  connect_view();
  enable_drag_and_drop();
}

void RenamerList::connect_view() {
  connections_ += connect_signal(selection(), "changed", [this] { listener_.selection_changed(); });
  connections_ += connect_signal(view_, "row-activated", [this] { listener_.activated(); });
  connections_ += connect_signal(view_, "button-press-event",
                                 [this](GdkEventButton* event) { return button_press(event); });
  // The menu key comes without a mouse button, hence the 0. Returning true tells GTK that the key
  // has been dealt with.
  connections_ += connect_signal(view_, "popup-menu", [this] {
    listener_.menu_wanted(0, gtk_get_current_event_time());
    return true;
  });
}

// The paths come in list order, from the top down, which remove_selected relies on. They are
// positions and not references, so they hold only until rows are added or removed.
OwnedList<GtkTreePath> RenamerList::selected_paths() const {
  return OwnedList<GtkTreePath>(gtk_tree_selection_get_selected_rows(selection(), nullptr));
}

RefList<KorvanFile> RenamerList::selected_files() const {
  RefList<KorvanFile> files;
  for (GtkTreePath* path : selected_paths()) {
    GtkTreeIter iter;
    gtk_tree_model_get_iter(tree_model(), &iter, path);
    files.push_back(
        cell_value<Ref<KorvanFile>>(tree_model(), &iter, KORVAN_RENAMER_MODEL_COLUMN_FILE));
  }
  return files;
}

// Both unselect first, or every row that goes would have the whole selection gathered again.
void RenamerList::remove_selected() {
  // The paths have to be gathered before the selection is dropped, since they are read from it.
  OwnedList<GtkTreePath> paths = selected_paths();
  gtk_tree_selection_unselect_all(selection());
  // Rows go from the bottom up, so that the paths still to come stay right. With rows 1 and 3
  // selected, removing row 1 first would move row 3 up to 2, and path 3 would then hit the row
  // that used to be 4.
  paths.reverse();
  for (GtkTreePath* path : paths)
    korvan_renamer_model_remove(model_, path);
}

void RenamerList::clear() {
  gtk_tree_selection_unselect_all(selection());
  korvan_renamer_model_clear(model_);
}

// Returns true only for a right click, which opens the menu. After all other presses the view's
// own handling goes on. Presses outside the bin window, such as on the column headers, are left
// alone, since the position lookup expects coordinates of the bin window.
bool RenamerList::button_press(const GdkEventButton* event) {
  if (event->window != gtk_tree_view_get_bin_window(view_))
    return false;

  TreePath path;
  gtk_tree_view_get_path_at_pos(view_, int(event->x), int(event->y), out(path), nullptr, nullptr,
                                nullptr);
  // A press of any button on the empty area clears the selection, unless a modifier such as Ctrl
  // or Shift is held to extend it.
  if (!path && !(event->state & gtk_accelerator_get_default_mod_mask()))
    gtk_tree_selection_unselect_all(selection());
  if (event->type != GDK_BUTTON_PRESS || event->button != 3)
    return false;

  // The menu is to act on the selection, so the clicked row must be part of it. With rows 1 and 2
  // selected, a right click on 2 keeps both, one on 5 leaves only 5, and one on 5 with Ctrl gives
  // 1, 2 and 5.
  if (path && !gtk_tree_selection_path_is_selected(selection(), path.get())) {
    if (!(event->state & GDK_CONTROL_MASK))
      gtk_tree_selection_unselect_all(selection());
    gtk_tree_selection_select_path(selection(), path.get());
  }
  listener_.menu_wanted(event->button, event->time);
  return true;
}

void RenamerList::enable_drag_and_drop() {
  // With no defaults set, GTK neither answers the motion nor fetches data nor ends the drag by
  // itself. The handlers below must do all three. As a source, the view offers its rows alone, and
  // those only to itself.
  gtk_drag_dest_set(view_widget(), GtkDestDefaults(0), targets, std::size(targets),
                    GDK_ACTION_COPY | GDK_ACTION_MOVE);
  gtk_drag_source_set(view_widget(), GDK_BUTTON1_MASK, &targets[target_rows], 1, GDK_ACTION_MOVE);

  // GTK also emits "drag-leave" right before "drag-drop", so a drop takes the highlight away as
  // well.
  connections_ += connect_signal(view_, "drag-leave", [this] { highlight(false); });
  connections_ += connect_signal(view_, "drag-motion",
                                 [this](GdkDragContext* context, int x, int y, guint time) {
                                   return drag_motion(context, x, y, time);
                                 });
  connections_ +=
      connect_signal(view_, "drag-drop", [this](GdkDragContext* context, int x, int y, guint time) {
        return drag_drop(context, x, y, time);
      });
  connections_ += connect_signal(
      view_, "drag-data-received",
      [this](GdkDragContext* context, int x, int y, GtkSelectionData* data, guint info,
             guint time) {
        // The view's own handler would ask the model to take the drop.
        g_signal_stop_emission_by_name(view_, "drag-data-received");
        // Files are inserted only if the data came for the URI target; for anything else the drag
        // ends as failed. The source is never asked to delete its data.
        gtk_drag_finish(context, info == target_uris && insert_uris(data, drop_position(x, y)),
                        false, time);
      });
}

bool RenamerList::drag_motion(GdkDragContext* context, int x, int y, guint time) {
  // Finds the first target that both sides know. GDK_NONE means that the drag offers neither rows
  // of this view nor URIs, and returning false then refuses the drop here.
  GdkAtom target = gtk_drag_dest_find_target(view_widget(), context, nullptr);
  if (target == GDK_NONE) {
    highlight(false);
    return false;
  }
  mark_drop(drop_position(x, y));
  // The source learns what a drop would do: URIs are only added to the list, while rows change
  // their place.
  gdk_drag_status(context, is_target(target, target_uris) ? GDK_ACTION_COPY : GDK_ACTION_MOVE,
                  time);
  return true;
}

bool RenamerList::drag_drop(GdkDragContext* context, int x, int y, guint time) {
  GdkAtom target = gtk_drag_dest_find_target(view_widget(), context, nullptr);
  // The URIs arrive later, in "drag-data-received", and the drag must stay open until then. Rows
  // need no data, as the selection already tells which ones move.
  if (is_target(target, target_uris)) {
    gtk_drag_get_data(view_widget(), context, target, time);
    return true;
  }
  const bool has_rows = is_target(target, target_rows);
  if (has_rows)
    korvan_renamer_model_reorder(model_, selected_paths(), drop_position(x, y));
  // Reached with rows, or with no known target, which ends the drag as failed. Nothing is left for
  // the source to delete, since the reorder has already moved the rows.
  gtk_drag_finish(context, has_rows, false, time);
  return true;
}

bool RenamerList::insert_uris(GtkSelectionData* data, int position) {
  const RefList<KorvanVfsPath> paths =
      korvan_vfs_path_list_from_string(dropped_text(data).c_str(), nullptr);
  const int old_count = gtk_tree_model_iter_n_children(tree_model(), nullptr);
  for (KorvanVfsPath* path : paths) {
    // The place moves on by the rows that were really added, not by the paths seen. If three paths
    // are dropped at 2 and the second gives no file, the first goes to 2 and the third to 3,
    // provided the first added its row.
    const int inserted = gtk_tree_model_iter_n_children(tree_model(), nullptr) - old_count;
    if (const Ref<KorvanFile> file = korvan_file_get_for_path(path))
      korvan_renamer_model_insert(model_, file,
                                  position == at_the_end ? position : position + inserted);
  }
  // Success means that the data held paths, whether or not they led to new rows.
  return !paths.empty();
}

// Gives the number of the row before which a drop goes. The upper half of row 2 gives 2 and its
// lower half 3; dropping "into" a row counts as the half it lies in. On the lower half of the last
// row the result equals the row count, which mark_drop treats like at_the_end.
int RenamerList::drop_position(int x, int y) const {
  TreePath path;
  GtkTreeViewDropPosition side{};
  gtk_tree_view_get_dest_row_at_pos(view_, x, y, out(path), &side);
  if (!path)
    return at_the_end;
  const bool after = side == GTK_TREE_VIEW_DROP_AFTER || side == GTK_TREE_VIEW_DROP_INTO_OR_AFTER;
  return row_of(path.get()) + after;
}

// Of 4 rows, position 2 draws the line above row 2, while 4 and at_the_end draw it below row 3. An
// empty list has no row to draw at, so the whole scroller is highlighted instead.
void RenamerList::mark_drop(int position) {
  const int count = gtk_tree_model_iter_n_children(tree_model(), nullptr);
  highlight(count == 0);
  if (position != at_the_end && position < count)
    gtk_tree_view_set_drag_dest_row(view_, row_path(position).get(), GTK_TREE_VIEW_DROP_BEFORE);
  else if (count > 0)
    gtk_tree_view_set_drag_dest_row(view_, row_path(count - 1).get(), GTK_TREE_VIEW_DROP_AFTER);
}

// Acts only on a change. Motion events come in numbers, and each gtk_drag_highlight would add one
// more drawing handler to the scroller.
void RenamerList::highlight(bool wanted) {
  if (std::exchange(highlighted_, wanted) != wanted)
    (wanted ? gtk_drag_highlight : gtk_drag_unhighlight)(scroller_);
}
