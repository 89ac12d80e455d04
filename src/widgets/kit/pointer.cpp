#include "widgets/kit/pointer.h"

#include "widgets/vyo-compat.h"

#include <algorithm>
#include <vector>

bool shift_is_held() {
  GdkModifierType modifiers{};
  return gtk_get_current_event_state(&modifiers) && (modifiers & GDK_SHIFT_MASK);
}

void show_hand_cursor(GdkWindow* window, bool hand) {
  GdkDisplay* display = vyo_compat_gdk_window_get_display(window);
  const Ref<GdkCursor> cursor =
      adopt(hand ? gdk_cursor_new_for_display(display, GDK_HAND2) : nullptr);
  gdk_window_set_cursor(window, cursor);
}

// The toolkit's handlers of a drag source can be told only by their data, which it keeps here.
DragSourceBlock::DragSourceBlock(GtkWidget* widget)
    : widget_(widget), site_(g_object_get_data(G_OBJECT(widget), "gtk-site-data")) {
  if (site_)
    g_signal_handlers_block_matched(widget_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, site_);
}

DragSourceBlock::~DragSourceBlock() {
  if (site_)
    g_signal_handlers_unblock_matched(widget_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, site_);
}

namespace {

// Few: the lists of the open windows and dialogs.
std::vector<GObject*>& guarded_views() {
  static auto& views = *new std::vector<GObject*>;
  return views;
}

// The toolkit has no call that ends a band, but its handler of a release does, and nothing else
// sees this one.
void end_rubber_band(GtkTreeView* view) {
  GdkWindow* rows = gtk_tree_view_get_bin_window(view);
  const Owned<GdkEvent> release = own(gdk_event_new(GDK_BUTTON_RELEASE));
  GdkEventButton& button = release->button;
  button.window = GDK_WINDOW(g_object_ref(rows));
  button.send_event = true;
  button.time = gtk_get_current_event_time();
  button.button = 1;
  button.device = gdk_device_get_core_pointer();
  int x = 0;
  int y = 0;
  GdkModifierType modifiers{};
  gdk_window_get_pointer(rows, &x, &y, &modifiers);
  button.x = x;
  button.y = y;
  button.state = modifiers;
  const auto* tree_view_class = GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_TREE_VIEW));
  tree_view_class->button_release_event(GTK_WIDGET(view), &button);
}

// An emission hook runs before the handlers, the view's own among them, while the band's rows are
// still there.
gboolean end_bands_over_model(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  const gpointer model = g_value_get_object(&values[0]);
  for (GObject* object : guarded_views())
    if (GtkTreeView* view = GTK_TREE_VIEW(object);
        gtk_tree_view_get_model(view) == model && gtk_tree_view_is_rubber_banding_active(view))
      end_rubber_band(view);
  return true;
}

} // namespace

void end_rubber_band_before_rows_go(GtkTreeView* view) {
  [[maybe_unused]] static const gulong hook =
      g_signal_add_emission_hook(g_signal_lookup("row-deleted", GTK_TYPE_TREE_MODEL), 0,
                                 end_bands_over_model, nullptr, nullptr);
  guarded_views().push_back(G_OBJECT(view));
  g_object_weak_ref(
      G_OBJECT(view), [](gpointer, GObject* gone) { std::erase(guarded_views(), gone); }, nullptr);
}
