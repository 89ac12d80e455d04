// ShortcutsDrop: drops on the shortcuts list. Into a row they transfer files; between rows they
// add bookmarks, or move the one that is dragged.
#pragma once

#include "model-and-views/application/file-drop.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"
#include "window-and-dialogs/side-panes/place-rows.h"

class ShortcutsDrop {
public:
  ShortcutsDrop(const PlaceRows& rows, KorvanShortcutsModel* model);

  bool motion(GdkDragContext* context, int x, int y, guint time);
  bool drop(GdkDragContext* context, int x, int y, guint time);
  void data_received(GdkDragContext* context, int x, int y, GtkSelectionData* data, guint time);
  void leave();

private:
  GtkTreeView* view() const { return GTK_TREE_VIEW(rows_.widget()); }
  int row_count() const;
  bool carries_a_row(GdkDragContext* context) const;
  double depth_in(GtkTreePath* row, int y) const;
  int gap_at(int x, int y) const;
  DropVerdict verdict_at(GdkDragContext* context, int x, int y) const;
  GdkDragAction mark_gap(GdkDragContext* context, int x, int y) const;
  GdkDragAction mark_destination(GdkDragContext* context, int x, int y) const;
  bool add_bookmarks(ListView<KorvanVfsPath> paths, int gap, GError** error) const;

  const PlaceRows& rows_;
  KorvanShortcutsModel* model_;
  FileDrop files_;
};
