#include "window-and-dialogs/side-panes/shortcuts-drop.h"

#include "base/kit.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

namespace {

constexpr const char* row_target = "GTK_TREE_MODEL_ROW";
constexpr GtkTargetEntry targets[] = {target_entry(row_target, 0, GTK_TARGET_SAME_WIDGET),
                                      target_entry(uri_list_target, 1)};

// This much of a row's height, at its top and at its bottom, counts as the gap beside it.
constexpr double gap_share = 1.0 / 6;

// No file is touched whichever it is, so the most harmless looking one is preferred.
GdkDragAction bookmark_action(GdkDragContext* context) {
  const GdkDragAction offered = vyo_compat_drag_context_get_suggested_action(context) |
                                vyo_compat_drag_context_get_actions(context);
  for (const GdkDragAction action : {GDK_ACTION_LINK, GDK_ACTION_COPY, GDK_ACTION_MOVE})
    if (offered & action)
      return action;
  return {};
}

} // namespace

ShortcutsDrop::ShortcutsDrop(const PlaceRows& rows, KorvanShortcutsModel* model)
    : rows_(rows), model_(model) {
  gtk_tree_view_enable_model_drag_source(view(), GDK_BUTTON1_MASK, targets, 1, GDK_ACTION_MOVE);
  gtk_drag_dest_set(rows.widget(), {}, targets, std::size(targets),
                    GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);
}

int ShortcutsDrop::row_count() const {
  return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(model_), nullptr);
}

bool ShortcutsDrop::carries_a_row(GdkDragContext* context) const {
  return gtk_drag_dest_find_target(rows_.widget(), context, nullptr) ==
         vyo_compat_atom_intern_static_string(row_target);
}

// From 0 at the row's top to 1 at its bottom.
double ShortcutsDrop::depth_in(GtkTreePath* row, int y) const {
  GdkRectangle area;
  gtk_tree_view_get_background_area(view(), row, nullptr, &area);
  return double(y - area.y) / std::max(area.height, 1);
}

// The nearest position at which a bookmark may be inserted.
int ShortcutsDrop::gap_at(int x, int y) const {
  const TreePath row = rows_.row_at(x, y);
  if (!row)
    return row_count();
  if (depth_in(row.get(), y) >= 0.5)
    gtk_tree_path_next(row.get());
  while (!korvan_shortcuts_model_drop_possible(model_, row.get()))
    gtk_tree_path_next(row.get());
  return row_of(row.get());
}

DropVerdict ShortcutsDrop::verdict_at(GdkDragContext* context, int x, int y) const {
  const TreePath row = rows_.row_at(x, y);
  const double depth = row ? depth_in(row.get(), y) : 0;
  if (depth <= gap_share || depth >= 1 - gap_share)
    return {};
  return files_.judge(rows_.at(row.get()).file.get(), context);
}

GdkDragAction ShortcutsDrop::mark_gap(GdkDragContext* context, int x, int y) const {
  const int gap = gap_at(x, y);
  if (gap < row_count())
    gtk_tree_view_set_drag_dest_row(view(), row_path(gap).get(), GTK_TREE_VIEW_DROP_BEFORE);
  else
    gtk_tree_view_set_drag_dest_row(view(), row_path(gap - 1).get(), GTK_TREE_VIEW_DROP_AFTER);
  return bookmark_action(context);
}

GdkDragAction ShortcutsDrop::mark_destination(GdkDragContext* context, int x, int y) const {
  const DropVerdict verdict = verdict_at(context, x, y);
  rows_.highlight(verdict.file);
  if (!verdict.file)
    return mark_gap(context, x, y);
  gtk_tree_view_set_drag_dest_row(view(), rows_.row_at(x, y).get(),
                                  GTK_TREE_VIEW_DROP_INTO_OR_AFTER);
  return verdict.suggested;
}

bool ShortcutsDrop::motion(GdkDragContext* context, int x, int y, guint time) {
  if (carries_a_row(context))
    gdk_drag_status(context, mark_gap(context, x, y), time);
  else if (files_.has_data())
    gdk_drag_status(context, mark_destination(context, x, y), time);
  else
    return files_.request(rows_.widget(), context, time);
  return true;
}

bool ShortcutsDrop::drop(GdkDragContext* context, int x, int y, guint time) {
  if (!carries_a_row(context))
    return files_.drop(rows_.widget(), context, time);

  if (const TreePath dragged = rows_.selected_row()) {
    // Taking the row out closes up the gaps below it.
    const int gap = gap_at(x, y);
    korvan_shortcuts_model_move(model_, dragged.get(),
                                row_path(gap > row_of(dragged.get()) ? gap - 1 : gap).get());
  }
  gtk_drag_finish(context, true, false, time);
  return true;
}

void ShortcutsDrop::data_received(GdkDragContext* context, int x, int y, GtkSelectionData* data,
                                  guint time) {
  if (!files_.receive(data))
    return gdk_drag_status(context, {}, time);

  if (const DropVerdict verdict = verdict_at(context, x, y); verdict.file) {
    files_.finish(rows_.widget(), context, time, verdict);
    return;
  }

  // A source that is told of success might delete what it believes to have moved.
  Error error;
  const bool added = add_bookmarks(files_.paths(), gap_at(x, y), error.out());
  files_.reset();
  gtk_drag_finish(context, false, false, time);
  if (!added)
    korvan_dialogs_show_error(rows_.widget(), error.get(), _("Failed to add new shortcut"));
}

bool ShortcutsDrop::add_bookmarks(ListView<KorvanVfsPath> paths, int gap, GError** error) const {
  for (KorvanVfsPath* path : paths) {
    const Ref<KorvanFile> file = korvan_file_get_for_path(path, error);
    if (!file)
      return false;
    if (!korvan_file_is_directory(file)) {
      g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_NOTDIR,
                  _("The path \"%s\" does not refer to a directory"),
                  korvan_vfs_path_dup_display_name(path).c_str());
      return false;
    }
    if (korvan_shortcuts_model_add(model_, row_path(gap).get(), file))
      ++gap;
  }
  return true;
}

void ShortcutsDrop::leave() {
  rows_.highlight(nullptr);
  files_.reset();
}
