/*
 * Finds rows by text typed into a small popup window and selects them in the view.
 * start_with_key() tries the key on the entry off the screen, and start() shows the popup if it
 * was text; from then on the entry's changes reach text_changed(), while arrow keys and the wheel
 * reach step(). Both walk the model through select_match(), and `match_` keeps the number of the
 * match they selected. The entry lives inside the popup, so whatever touches it needs
 * ensure_popup() first or a check of `popup_`.
 */
#include "widgets/icon-view/state.h"
#include "widgets/vyo-gtk-extensions.h"

namespace icon_view {
namespace {

constexpr guint hide_delay_ms = 5000;
constexpr guint popup_border = 3;

// Normalizing makes an accented letter equal whether it is one character or a letter and a
// combining mark. Nothing comes back for text that is not valid UTF-8.
OptionalText folded(const char* text) {
  const OptionalText normal = take_optional_text(g_utf8_normalize(text, -1, G_NORMALIZE_ALL));
  return normal ? take_optional_text(g_utf8_casefold(normal->c_str(), -1)) : std::nullopt;
}

// Returns false for a match, as a comparison would: the key "mu" against a row "Music" gives
// false. A value that has no string form, or whose string is null, never matches.
bool vyo_icon_view_search_equal_func(GtkTreeModel* model, int column, const char* key,
                                     GtkTreeIter* iter) {
  Value value;
  gtk_tree_model_get_value(model, iter, column, &value);
  Value text(G_TYPE_STRING);
  if (!g_value_transform(&value, &text) || !g_value_get_string(&text))
    return true;

  const OptionalText folded_text = folded(g_value_get_string(&text));
  const OptionalText folded_key = folded(key);
  return !folded_text || !folded_key || !folded_text->starts_with(*folded_key);
}

// Just below the view's right corner, as far as the screen has room.
void vyo_icon_view_search_position_func(VyoIconView* icon_view, GtkWidget* popup) {
  gtk_widget_realize(popup);
  GtkRequisition size;
  vyo_compat_widget_size_request(popup, &size);

  GdkWindow* window = vyo_compat_widget_get_window(GTK_WIDGET(icon_view));
  GdkScreen* screen = vyo_compat_gdk_window_get_screen(window);
  Rect view = icon_view->state->visible_area();
  // The origin replaces the scroll position that visible_area() gave, leaving its size.
  gdk_window_get_origin(window, &view.x, &view.y);

  // With the view's right edge at 1200 on a screen 1000 wide, a popup 150 wide lands at 850.
  const int x = std::min(view.right(), gdk_screen_get_width(screen)) - size.width;
  const int y = std::min(view.bottom(), gdk_screen_get_height(screen) - size.height);
  gtk_window_move(GTK_WINDOW(popup), std::max(x, 0), std::max(y, 0));
}

// -1 for the previous match, +1 for the next, 0 for any other key.
int direction_of(const GdkEventKey* event) {
  const guint modifiers = event->state & (GDK_CONTROL_MASK | GDK_SHIFT_MASK);
  switch (event->keyval) {
  case GDK_KEY_Up:
  case GDK_KEY_KP_Up: return -1;
  case GDK_KEY_Down:
  case GDK_KEY_KP_Down: return +1;
  // Shift turns the key value into G, hence both cases.
  case GDK_KEY_g:
  case GDK_KEY_G:
    if (modifiers & GDK_CONTROL_MASK)
      return modifiers & GDK_SHIFT_MASK ? -1 : +1;
    return 0;
  default: return 0;
  }
}

} // namespace

void Search::reset() {
  hide_timer_.stop();
  on_text_changed_.disconnect();
  popup_.reset();
  differs = vyo_icon_view_search_equal_func;
  place_popup = vyo_icon_view_search_position_func;
}

bool Search::start(bool by_key_binding) {
  if (popup_ && vyo_compat_widget_get_visible(popup_->get()))
    return true;
  if (!view_.has_focus() || column < 0)
    return false;

  ensure_popup();
  // Text that start_with_key() has typed must survive. Clearing comes before the signal is
  // connected, so text_changed() runs just once, below.
  if (by_key_binding)
    gtk_entry_set_text(GTK_ENTRY(entry_), "");
  place_popup(view_.self, popup_->get());
  gtk_widget_show(popup_->get());
  on_text_changed_ = connect_signal(entry_, "changed", [this] { text_changed(); });
  start_hide_timer();

  // An entry's own way of taking the focus would select the text typed so far.
  GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_WIDGET))->grab_focus(entry_);
  vyo_widget_send_focus_change(entry_, true);
  text_changed();
  return true;
}

bool Search::start_with_key(GdkEventKey* event) {
  if (!enabled || !type_unseen(event))
    return false;
  if (!start(false)) {
    // The typed key is in the entry already and must not turn up in the next search.
    gtk_entry_set_text(GTK_ENTRY(entry_), "");
    return false;
  }
  gtk_widget_grab_focus(view_.widget());
  return true;
}

// Only the entry and its input method know whether a key is text, so it is tried off the screen.
bool Search::type_unseen(GdkEventKey* event) {
  ensure_popup();
  gtk_widget_realize(popup_->get());
  // A copy, because the entry's own buffer changes with the key.
  const std::string old_text = text();
  const Connection no_menu = connect_signal(entry_, "popup-menu", [] { return true; });

  GdkScreen* screen = gtk_widget_get_screen(view_.widget());
  gtk_window_move(popup_->window(), gdk_screen_get_width(screen) + 1,
                  gdk_screen_get_height(screen) + 1);
  gtk_widget_show(popup_->get());
  GdkEventKey typed = *event;
  typed.window = vyo_compat_widget_get_window(entry_);
  const bool handled = gtk_widget_event(entry_, reinterpret_cast<GdkEvent*>(&typed));
  gtk_widget_hide(popup_->get());
  // Handling alone proves nothing: an entry may also act on a cursor key, but its text stays the
  // same.
  return handled && old_text != text();
}

void Search::hide() {
  if (!popup_)
    return;
  // Goes before the text is emptied, or text_changed() would unselect what the search has found.
  on_text_changed_.disconnect();
  hide_timer_.stop();
  vyo_widget_send_focus_change(entry_, false);
  gtk_widget_hide(popup_->get());
  gtk_entry_set_text(GTK_ENTRY(entry_), "");
}

void Search::ensure_popup() {
  if (!popup_)
    create_popup();
  join_window_group();
}

void Search::create_popup() {
  GtkWidget* popup = popup_.emplace(gtk_window_new(GTK_WINDOW_POPUP)).get();
  gtk_window_set_modal(popup_->window(), true);
  gtk_window_set_screen(popup_->window(), gtk_widget_get_screen(view_.widget()));
  on_signal(popup, "delete-event", [this] {
    hide();
    return true;
  });
  on_signal(popup, "scroll-event", [this](GdkEventScroll* event) { return scrolled(event); });
  on_signal(popup, "key-press-event", [this](GdkEventKey* event) { return key_pressed(event); });
  on_signal(popup, "button-press-event",
            [this](GdkEventButton* event) { return button_pressed(event); });

  auto* frame = new_object<GtkWidget>(GTK_TYPE_FRAME, "shadow-type", GTK_SHADOW_ETCHED_IN);
  auto* box = new_object<GtkWidget>(GTK_TYPE_VBOX, "border-width", popup_border);
  entry_ = gtk_entry_new();
  on_signal(entry_, "activate", [this] { activate_match(); });
  gtk_box_pack_start(GTK_BOX(box), entry_, true, true, 0);
  gtk_container_add(GTK_CONTAINER(frame), box);
  gtk_container_add(GTK_CONTAINER(popup), frame);
  gtk_widget_realize(entry_);
  // Shows the contents only; the popup itself appears in start() or type_unseen().
  gtk_widget_show_all(frame);
}

// The popup's grab reaches only the windows of its own group.
void Search::join_window_group() const {
  GtkWidget* toplevel = gtk_widget_get_toplevel(view_.widget());
  GtkWindow* popup = popup_->window();
  if (GTK_IS_WINDOW(toplevel) && gtk_window_has_group(GTK_WINDOW(toplevel)))
    gtk_window_group_add_window(vyo_compat_window_get_group(GTK_WINDOW(toplevel)), popup);
  else if (gtk_window_has_group(popup))
    gtk_window_group_remove_window(vyo_compat_window_get_group(popup), popup);
}

void Search::start_hide_timer() {
  hide_timer_.start_timeout(
      hide_delay_ms, [this] { hide(); }, G_PRIORITY_LOW);
}

void Search::postpone_hiding() {
  // Leaves a stopped timer alone, so only a popup that start() has put up gets more time.
  if (hide_timer_.active())
    start_hide_timer();
}

void Search::text_changed() {
  view_.unselect_all();
  postpone_hiding();
  if (!is_empty(text()) && select_match(1))
    match_ = 1;
}

void Search::step(int direction) {
  // Returns before anything is unselected, so a step back from the first match leaves it selected.
  if (is_empty(text()) || (direction < 0 && match_ == 1))
    return;
  view_.unselect_all();
  // At the last of three matches a step down asks for a fourth, finds none and selects the third
  // again, as it was unselected above.
  if (select_match(match_ + direction))
    match_ += direction;
  else
    select_match(match_);
}

bool Search::select_match(int number) {
  GtkTreeModel* model = view_.model;
  GtkTreeIter iter;
  bool more = model && column >= 0 && gtk_tree_model_get_iter_first(model, &iter);
  for (int row = 0; more; ++row, more = gtk_tree_model_iter_next(model, &iter))
    if (!differs(model, column, text(), &iter) && --number == 0) {
      view_.set_cursor(row, nullptr, false);
      view_.select_item(row);
      return true;
    }
  return false;
}

void Search::activate_match() {
  hide();
  // A text that matched nothing has usually left the cursor's item unselected, and then Enter
  // activates nothing.
  if (view_.cursor && view_.items()[view_.cursor.item].selected)
    view_.emit_item_activated(view_.cursor.item);
}

bool Search::key_pressed(GdkEventKey* event) {
  if (event->keyval == GDK_KEY_Escape || event->keyval == GDK_KEY_Tab) {
    hide();
    return true;
  }
  const int direction = direction_of(event);
  // Returning false lets the key go on to the entry.
  if (direction == 0)
    return false;
  step(direction);
  postpone_hiding();
  return true;
}

bool Search::button_pressed(GdkEventButton* event) {
  // The click ends the search and still does its work in the view.
  hide();
  view_.button_press(event);
  return true;
}

bool Search::scrolled(GdkEventScroll* event) {
  if (event->direction != GDK_SCROLL_UP && event->direction != GDK_SCROLL_DOWN)
    return false;
  step(event->direction == GDK_SCROLL_UP ? -1 : +1);
  return true;
}

} // namespace icon_view

VyoIconViewSearchEqualFunc vyo_icon_view_get_search_equal_func(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), nullptr);
  return icon_view->state->search.differs;
}

void vyo_icon_view_set_search_equal_func(VyoIconView* icon_view,
                                         VyoIconViewSearchEqualFunc function) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // A null function brings back the default.
  icon_view->state->search.differs =
      function ? std::move(function) : icon_view::vyo_icon_view_search_equal_func;
}

VyoIconViewSearchPositionFunc vyo_icon_view_get_search_position_func(VyoIconView* icon_view) {
  g_return_val_if_fail(VYO_IS_ICON_VIEW(icon_view), nullptr);
  return icon_view->state->search.place_popup;
}

void vyo_icon_view_set_search_position_func(VyoIconView* icon_view,
                                            VyoIconViewSearchPositionFunc function) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  icon_view->state->search.place_popup =
      function ? std::move(function) : icon_view::vyo_icon_view_search_position_func;
}
