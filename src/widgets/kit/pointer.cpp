#include "widgets/kit/pointer.h"

#include "widgets/vyo-compat.h"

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
