// RenamerList: the bulk renamer's list of old and new names, with its selection and its drops.
#pragma once

#include "base/signal.h"
#include "window-and-dialogs/renamer/korvan-renamer-model.h"

#include <functional>

class RenamerList {
public:
  // All three functions must be set, since they are called without a test and an empty one would
  // throw. The button is 0 when the menu was asked for by key.
  struct Listener {
    std::function<void()> selection_changed;
    std::function<void()> activated;
    std::function<void(guint button, guint32 time)> menu_wanted;
  };

  RenamerList(KorvanRenamerModel* model, Listener listener);
  // The signal handlers hold the address of this object, so a copy would not receive its events.
  RenamerList(const RenamerList&) = delete;
  RenamerList& operator=(const RenamerList&) = delete;

  GtkWidget* widget() const { return scroller_; }

  RefList<KorvanFile> selected_files() const;
  void remove_selected();
  void clear();

  // The listener hears nothing after this.
  void disconnect() { connections_.clear(); }

private:
  GtkWidget* view_widget() const { return GTK_WIDGET(view_); }
  GtkTreeModel* tree_model() const { return GTK_TREE_MODEL(model_); }
  GtkTreeSelection* selection() const { return gtk_tree_view_get_selection(view_); }
  OwnedList<GtkTreePath> selected_paths() const;

  void connect_view();
  bool button_press(const GdkEventButton* event);

  void enable_drag_and_drop();
  bool drag_motion(GdkDragContext* context, int x, int y, guint time);
  bool drag_drop(GdkDragContext* context, int x, int y, guint time);
  bool insert_uris(GtkSelectionData* data, int position);
  int drop_position(int x, int y) const;
  void mark_drop(int position);
  void highlight(bool wanted);

  // Must stay ahead of view_, whose initializer reads it, just as view_ must stay ahead of
  // scroller_.
  KorvanRenamerModel* model_;
  Listener listener_;
  GtkTreeView* view_;
  GtkWidget* scroller_;
  bool highlighted_ = false;
  // Declared last and so destroyed first, while the listener that the handlers call still exists.
  Connections connections_;
};
