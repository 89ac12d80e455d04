/*
 * Registers the interface that side panes share and forwards reads and writes of its
 * hidden-folders flag to the slots of the pane at hand. The slots start out with working defaults,
 * so a pane may fill neither, either or both. A separate helper puts a view into a scrolled pane.
 */
#include "window-and-dialogs/side-panes/korvan-side-pane.h"

#include "base/kit.h"

namespace {

void declare(KorvanSidePaneIface* iface) {
  iface->get_show_hidden = [](KorvanSidePane*) { return false; };
  iface->set_show_hidden = [](KorvanSidePane*, bool) {};
  g_object_interface_install_property(
      iface, g_param_spec_boolean("show-hidden", nullptr, nullptr, false, param_readwrite));
}

KorvanSidePaneIface* slots_of(KorvanSidePane* side_pane) {
  return interface_of<KorvanSidePaneIface>(side_pane, korvan_side_pane_get_type());
}

} // namespace

GType korvan_side_pane_get_type() {
  static const GType type =
      register_interface("KorvanSidePane", {GTK_TYPE_WIDGET, korvan_component_get_type()}, declare);
  return type;
}

bool korvan_side_pane_get_show_hidden(KorvanSidePane* side_pane) {
  g_return_val_if_fail(KORVAN_IS_SIDE_PANE(side_pane), false);
  return slots_of(side_pane)->get_show_hidden(side_pane);
}

void korvan_side_pane_set_show_hidden(KorvanSidePane* side_pane, bool show_hidden) {
  g_return_if_fail(KORVAN_IS_SIDE_PANE(side_pane));
  slots_of(side_pane)->set_show_hidden(side_pane, show_hidden);
}

void set_side_pane_content(GtkScrolledWindow* pane, GtkWidget* view,
                           GtkPolicyType horizontal_policy) {
  // A null adjustment makes the scrolled window create its own, and the scroll bar with it. Adding
  // the view attaches it to these adjustments, so both calls have to come before
  // gtk_container_add.
  gtk_scrolled_window_set_hadjustment(pane, nullptr);
  gtk_scrolled_window_set_vadjustment(pane, nullptr);
  gtk_scrolled_window_set_shadow_type(pane, GTK_SHADOW_IN);
  gtk_scrolled_window_set_policy(pane, horizontal_policy, GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(pane), view);
  gtk_widget_show(view);
}
