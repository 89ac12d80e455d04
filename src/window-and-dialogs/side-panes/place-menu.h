// PlaceMenu: the context menu of a side pane's row, and the items that both panes have in it.
#pragma once

#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/side-panes/place-rows.h"

class PlaceMenu {
public:
  // Begins with the items that open the place, and those of a volume or the trash.
  PlaceMenu(const PlaceRows& rows, Place place);

  const Place& place() const { return place_; }

  // The stock id may be null. The action runs, if at all, before run() returns.
  void add(const char* label, const char* stock_id, bool sensitive, std::function<void()> action);
  void add_separator();
  void add_extension_actions();

  void run(guint button, guint32 time);

private:
  void append(GtkWidget* item);
  void add_volume_items();

  const PlaceRows& rows_;
  Place place_;
  // The window may be closed while the menu is open.
  Ref<GtkWidget> view_;
  ScopedWidget menu_{gtk_menu_new()};
};
