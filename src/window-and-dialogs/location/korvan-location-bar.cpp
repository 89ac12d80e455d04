#include "window-and-dialogs/location/korvan-location-bar.h"

GType korvan_location_bar_get_type() {
  static const GType type = register_interface<KorvanLocationBarIface>(
      "KorvanLocationBar", {korvan_component_get_type()}, [](KorvanLocationBarIface* slots) {
        slots->accept_focus = [](KorvanLocationBar*, const char*) { return false; };
      });
  return type;
}

bool korvan_location_bar_accept_focus(KorvanLocationBar* bar, const char* initial_text) {
  g_return_val_if_fail(KORVAN_IS_LOCATION_BAR(bar), false);
  return interface_of<KorvanLocationBarIface>(bar, korvan_location_bar_get_type())
      ->accept_focus(bar, initial_text);
}
