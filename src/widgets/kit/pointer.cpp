#include "widgets/kit/pointer.h"

#include "base/signal.h"
#include "widgets/vyo-compat.h"

#include <algorithm>
#include <memory>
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

// Ends a view's band before the toolkit frees rows that the band holds: before a row goes from
// the model, and when the view leaves the screen. A destroyed view lets go of its rows before it
// stops its band, and by then it has also left the window whose grabs hold the band's.
//
// A band that ends announces its selection. Under a deletion the view still has the row that the
// model has dropped, so whoever read the selection then would find every row after it one off;
// the announcement waits until the view has let go of the row too.
class BandGuard {
public:
  explicit BandGuard(GtkTreeView* view) : view_(view) {
    // First of all who hear the selection, so that it can keep the others from hearing too soon.
    on_selection_ = connect_signal(gtk_tree_view_get_selection(view), "changed", [this] {
      if (holding_back_) {
        owes_announcement_ = true;
        g_signal_stop_emission_by_name(gtk_tree_view_get_selection(view_), "changed");
      }
    });
    on_unrealize_ = connect_signal(view, "unrealize", [this] { end_band(); });
    on_model_ = connect_signal(view, "notify::model", [this] { follow_model(); });
    follow_model();
  }

  GtkTreeView* view() const { return view_; }

  void end_band_before_deletion(gpointer model) {
    if (gtk_tree_view_get_model(view_) != model)
      return;
    holding_back_ = true;
    end_band();
    holding_back_ = false;
  }

private:
  void end_band() const {
    if (gtk_tree_view_is_rubber_banding_active(view_))
      end_rubber_band(view_);
  }

  void follow_model() {
    GtkTreeModel* model = gtk_tree_view_get_model(view_);
    after_deletion_ = model ? connect_signal(
                                  model, "row-deleted", [this] { announce_late(); },
                                  RunOrder::after_class_handler)
                            : Connection();
  }

  void announce_late() {
    if (std::exchange(owes_announcement_, false))
      g_signal_emit_by_name(gtk_tree_view_get_selection(view_), "changed");
  }

  GtkTreeView* view_;
  bool holding_back_ = false;
  bool owes_announcement_ = false;
  Connection on_selection_;
  Connection on_unrealize_;
  Connection on_model_;
  Connection after_deletion_;
};

// Few: the lists of the open windows and dialogs.
std::vector<std::unique_ptr<BandGuard>>& guards() {
  static auto& all = *new std::vector<std::unique_ptr<BandGuard>>;
  return all;
}

// An emission hook runs before the handlers, the view's own among them, while the band's rows are
// still there.
gboolean end_bands_over_model(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  const gpointer model = g_value_get_object(&values[0]);
  for (const auto& guard : guards())
    guard->end_band_before_deletion(model);
  return true;
}

} // namespace

void end_rubber_band_before_rows_go(GtkTreeView* view) {
  [[maybe_unused]] static const gulong hook =
      g_signal_add_emission_hook(g_signal_lookup("row-deleted", GTK_TYPE_TREE_MODEL), 0,
                                 end_bands_over_model, nullptr, nullptr);
  guards().push_back(std::make_unique<BandGuard>(view));
  g_object_weak_ref(
      G_OBJECT(view),
      [](gpointer, GObject* gone) {
        std::erase_if(guards(),
                      [gone](const auto& guard) { return G_OBJECT(guard->view()) == gone; });
      },
      nullptr);
}
