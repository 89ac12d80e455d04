#include "model-and-views/model/korvan-view.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"

namespace {

constexpr int max_view_flags = 16;

void declare(KorvanViewIface* iface) {
  for (GParamSpec* property : {
           g_param_spec_boolean("loading", nullptr, nullptr, false, param_readable),
           g_param_spec_string("statusbar-text", nullptr, nullptr, nullptr, param_readable),
           g_param_spec_boolean("show-hidden", nullptr, nullptr, false, param_readwrite),
           g_param_spec_enum("zoom-level", nullptr, nullptr, korvan_zoom_level_get_type(),
                             KORVAN_ZOOM_LEVEL_NORMAL, param_readwrite),
           g_param_spec_int("view-flags", nullptr, nullptr, 0, max_view_flags,
                            KORVAN_VIEW_FLAGS_DEFAULT, param_readwrite),
       })
    g_object_interface_install_property(iface, property);
}

KorvanViewIface* slots_of(KorvanView* view) {
  return interface_of<KorvanViewIface>(view, korvan_view_get_type());
}

} // namespace

GType korvan_view_get_type() {
  static const GType type =
      register_interface("KorvanView", {GTK_TYPE_WIDGET, korvan_component_get_type()}, declare);
  return type;
}

bool korvan_view_get_loading(KorvanView* view) {
  g_return_val_if_fail(KORVAN_IS_VIEW(view), false);
  return slots_of(view)->get_loading(view);
}

const char* korvan_view_get_statusbar_text(KorvanView* view) {
  g_return_val_if_fail(KORVAN_IS_VIEW(view), nullptr);
  return slots_of(view)->get_statusbar_text(view);
}

bool korvan_view_get_show_hidden(KorvanView* view) {
  g_return_val_if_fail(KORVAN_IS_VIEW(view), false);
  return slots_of(view)->get_show_hidden(view);
}

void korvan_view_set_show_hidden(KorvanView* view, bool show_hidden) {
  g_return_if_fail(KORVAN_IS_VIEW(view));
  slots_of(view)->set_show_hidden(view, show_hidden);
}

KorvanZoomLevel korvan_view_get_zoom_level(KorvanView* view) {
  g_return_val_if_fail(KORVAN_IS_VIEW(view), KORVAN_ZOOM_LEVEL_NORMAL);
  return slots_of(view)->get_zoom_level(view);
}

void korvan_view_set_zoom_level(KorvanView* view, KorvanZoomLevel zoom_level) {
  g_return_if_fail(KORVAN_IS_VIEW(view));
  slots_of(view)->set_zoom_level(view, zoom_level);
}

void korvan_view_reset_zoom_level(KorvanView* view) {
  g_return_if_fail(KORVAN_IS_VIEW(view));
  slots_of(view)->reset_zoom_level(view);
}

void korvan_view_reload(KorvanView* view) {
  g_return_if_fail(KORVAN_IS_VIEW(view));
  slots_of(view)->reload(view);
}

bool korvan_view_get_visible_range(KorvanView* view, Ref<KorvanFile>* first,
                                   Ref<KorvanFile>* last) {
  g_return_val_if_fail(KORVAN_IS_VIEW(view), false);
  Ref<KorvanFile> unwanted;
  return slots_of(view)->get_visible_range(view, first ? first : &unwanted,
                                           last ? last : &unwanted);
}

void korvan_view_scroll_to_file(KorvanView* view, KorvanFile* file, bool select, bool use_align,
                                float row_align, float col_align) {
  g_return_if_fail(KORVAN_IS_VIEW(view));
  g_return_if_fail(KORVAN_IS_FILE(file));
  slots_of(view)->scroll_to_file(view, file, select, use_align, row_align, col_align);
}
