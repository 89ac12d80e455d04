// The inside of KorvanAbstractIconView, for the files of this folder.
#pragma once

#include "base/kit.h"
#include "model-and-views/model/korvan-view.h"
#include "model-and-views/views/abstract-icon-view/gesture.h"
#include "model-and-views/views/abstract-icon-view/name-pattern.h"
#include "model-and-views/views/abstract-icon-view/sort-actions.h"
#include "model-and-views/views/korvan-abstract-icon-view.h"
#include "widgets/icon-view/vyo-icon-view.h"

// Gathers what one KorvanAbstractIconView keeps between calls, and declares the methods through
// which its source files work on it. Those files share the item widget, the signal connections,
// the gesture and the pending idle source held here. Members are built in the order they are
// declared and destroyed in reverse, so centring_idle goes first and items outlasts the rest.
struct KorvanAbstractIconView::State : StateOf<KorvanAbstractIconView> {
  // korvan-abstract-icon-view.cpp
  explicit State(KorvanAbstractIconView* instance);
  static void class_init(Class* klass);
  void dispose();
  void set_up_items();
  void pack_cells() const;
  void view_flags_changed();
  void style_set(GtkStyle* previous) const;
  bool name_differs(GtkTreeModel* model, const char* key, GtkTreeIter* iter);
  void zoom_level_changed();
  TreePath item_near_centre() const;

  // input.cpp
  bool key_pressed(GdkEventKey* event) const;
  bool button_pressed(GdkEventButton* event);
  void press_middle_button(GtkTreePath* path, GdkEventButton* event);
  void press_menu_button(GtkTreePath* path, GdkEventButton* event) const;
  void item_activated(GtkTreePath* path) const;
  void open_selection(bool control) const;
  void open(GtkTreePath* path, bool elsewhere) const;

  // A borrowed pointer: the reference stays with items, so a caller must not release it.
  GtkWidget* items_widget() const { return GTK_WIDGET(items.get()); }

  // Held, so that the operations on it are harmless once the view has been destroyed.
  Ref<VyoIconView> items;
  Connections connections;
  SortActions sort_actions;
  MergedUi menus;
  Gesture gesture;
  NamePattern name_pattern;
  Source centring_idle;

  static constexpr int shown_cells_flags =
      KORVAN_VIEW_FLAG_ICON | KORVAN_VIEW_FLAG_NAME | KORVAN_VIEW_FLAG_META;
  // The mask drops the other bits of the default flags, so that at most the three cell flags are
  // set.
  int shown_cells = KORVAN_VIEW_FLAGS_DEFAULT & shown_cells_flags;
};
