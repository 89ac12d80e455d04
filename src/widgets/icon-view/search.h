// Search: the icon view's popup that selects the row whose text starts with what is typed.
#pragma once

#include "base/source.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "widgets/kit/scoped-widget.h"

#include <optional>

namespace icon_view {

class Search {
public:
  explicit Search(VyoIconView::State& view) : view_(view) { reset(); }

  // Both tell whether the popup is up afterwards.
  bool start(bool by_key_binding);
  bool start_with_key(GdkEventKey* event);
  void hide();
  // Destroys the popup and goes back to the default functions.
  void reset();

  bool enabled = true;
  int column = -1;
  VyoIconViewSearchEqualFunc differs;
  VyoIconViewSearchPositionFunc place_popup;

private:
  void ensure_popup();
  void create_popup();
  void join_window_group() const;
  bool type_unseen(GdkEventKey* event);
  void start_hide_timer();
  void postpone_hiding();

  void text_changed();
  void step(int direction);
  bool select_match(int number);
  void activate_match();
  bool key_pressed(GdkEventKey* event);
  bool button_pressed(GdkEventButton* event);
  bool scrolled(GdkEventScroll* event);

  const char* text() const { return gtk_entry_get_text(GTK_ENTRY(entry_)); }

  VyoIconView::State& view_;
  std::optional<ScopedWidget> popup_;
  GtkWidget* entry_ = nullptr;
  Connection on_text_changed_;
  Source hide_timer_;
  // Counted from 1.
  int match_ = 0;
};

} // namespace icon_view
