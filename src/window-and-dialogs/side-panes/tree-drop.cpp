#include "window-and-dialogs/side-panes/tree-drop.h"

#include "base/kit.h"

namespace {

constexpr guint expand_delay_ms = 750;
constexpr GtkTargetEntry target = target_entry(uri_list_target, 0);

} // namespace

TreeDrop::TreeDrop(const PlaceRows& rows) : rows_(rows) {
  gtk_drag_dest_set(rows.widget(), {}, &target, 1,
                    GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);
}

TreePath TreeDrop::destination() const {
  TreePath row;
  gtk_tree_view_get_drag_dest_row(view(), out(row), nullptr);
  return row;
}

bool TreeDrop::motion(GdkDragContext* context, int x, int y, guint time) {
  if (!files_.has_data() && !files_.request(rows_.widget(), context, time))
    return false;
  gdk_drag_status(context, files_.has_data() ? mark_destination(context, x, y) : GdkDragAction{},
                  time);
  scroller_.start(rows_.widget(), nullptr, gtk_tree_view_get_vadjustment(view()),
                  [this] { scrolled(); });
  return true;
}

GdkDragAction TreeDrop::mark_destination(GdkDragContext* context, int x, int y) {
  const TreePath row = rows_.row_at(x, y);
  const DropVerdict verdict = files_.judge(rows_.at(row.get()).file.get(), context);
  gtk_tree_view_set_drag_dest_row(view(), row.get(), GTK_TREE_VIEW_DROP_INTO_OR_BEFORE);
  rows_.highlight(verdict.file);

  expanding_.stop();
  if (row)
    expand_later();
  return verdict.suggested;
}

void TreeDrop::expand_later() {
  const auto expand = [this] {
    scroller_.stop();
    if (const TreePath row = destination())
      gtk_tree_view_expand_row(view(), row.get(), false);
  };
  expanding_.start_timeout(expand_delay_ms, expand, G_PRIORITY_LOW);
}

// A row that is only passing under the pointer must not open.
void TreeDrop::scrolled() {
  if (!expanding_.active())
    return;
  expanding_.stop();

  TreePath first;
  TreePath last;
  gtk_tree_view_get_visible_range(view(), out(first), out(last));
  const TreePath row = destination();
  if (row && first && last && gtk_tree_path_compare(first.get(), row.get()) <= 0 &&
      gtk_tree_path_compare(row.get(), last.get()) <= 0)
    expand_later();
}

bool TreeDrop::drop(GdkDragContext* context, guint time) {
  return files_.drop(rows_.widget(), context, time);
}

void TreeDrop::data_received(GdkDragContext* context, int x, int y, GtkSelectionData* data,
                             guint time) {
  if (files_.receive(data))
    files_.finish(rows_.widget(), context, time,
                  files_.judge(rows_.at(rows_.row_at(x, y).get()).file.get(), context));
}

void TreeDrop::leave() {
  scroller_.stop();
  expanding_.stop();
  rows_.highlight(nullptr);
  files_.reset();
}
