#include "window-and-dialogs/location/path-entry-icon.h"

#include "model-and-views/application/file-drop.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/location/places.h"

#include <algorithm>

namespace {

constexpr int margin = 2;
constexpr int smallest_drag_icon = 24;

} // namespace

int PathEntryIcon::size() const {
  int pixels = 0;
  gtk_widget_style_get(widget(), "icon-size", &pixels, nullptr);
  return pixels;
}

void PathEntryIcon::show(KorvanFile* file) const {
  if (file)
    gtk_entry_set_icon_from_pixbuf(entry_, GTK_ENTRY_ICON_PRIMARY,
                                   file_icon_for(widget(), file, size()).get());
  else
    gtk_entry_set_icon_from_stock(entry_, GTK_ENTRY_ICON_PRIMARY, GTK_STOCK_DIALOG_ERROR);
}

void PathEntryIcon::make_room(GtkRequisition* requisition) const {
  const int frame =
      gtk_entry_get_has_frame(entry_) ? vyo_compat_widget_get_style(widget())->ythickness : 0;
  requisition->height = std::max(requisition->height, size() + 2 * (margin + frame));
}

bool PathEntryIcon::has_window(GdkWindow* window) const {
  return window == gtk_entry_get_icon_window(entry_, GTK_ENTRY_ICON_PRIMARY);
}

void PathEntryIcon::press(const GdkEventButton* event) {
  button_ = event->button;
  pressed_at_ = {int(event->x), int(event->y)};
}

bool PathEntryIcon::motion(GdkEventMotion* event, KorvanFile* file) {
  if (button_ == 0 || !file ||
      !gtk_drag_check_threshold(widget(), pressed_at_.x, pressed_at_.y, int(event->x),
                                int(event->y)))
    return button_ != 0;

  const GtkTargetEntry target = target_entry(uri_list_target, 0);
  GdkDragContext* context =
      gtk_drag_begin(widget(), adopt(gtk_target_list_new(&target, 1)).get(), file_drag_actions,
                     int(std::exchange(button_, 0)), reinterpret_cast<GdkEvent*>(event));
  if (context)
    gtk_drag_set_icon_pixbuf(
        context, file_icon_for(widget(), file, std::max(size(), smallest_drag_icon)).get(), 0, 0);
  return true;
}
