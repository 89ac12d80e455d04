// How large the items are, and which of their parts are shown.
#include "model-and-views/views/standard-view/state.h"

using State = KorvanStandardView::State;

void State::set_zoom_level(KorvanZoomLevel level) {
  if (zoom_level == level)
    return;
  zoom_level = level;
  g_object_set(icon_renderer, "size", korvan_zoom_level_to_icon_size(level), nullptr);
  notify("zoom-level");

  // A folder's own zoom level says nothing about the one that the user wants elsewhere.
  KorvanFile* directory = current_directory();
  if (!directory || korvan_file_get_metadata(directory, KORVAN_METAFILE_KEY_ICON_SIZE, "").empty())
    g_object_set(preferences, items().zoom_level_property_name, level, nullptr);
}

void State::reset_zoom_level() {
  GParamSpec* preference = g_object_class_find_property(G_OBJECT_GET_CLASS(preferences.get()),
                                                        items().zoom_level_property_name);
  set_zoom_level(value_get<KorvanZoomLevel>(g_param_spec_get_default_value(preference)));
}

void State::set_view_flags(int flags) {
  if (!(flags & (KORVAN_VIEW_FLAG_ICON | KORVAN_VIEW_FLAG_NAME)))
    return;
  view_flags = flags;
  apply_view_flags();
}

void State::apply_view_flags() const {
  vyo_compat_cell_renderer_set_visible(icon_renderer, view_flags & KORVAN_VIEW_FLAG_ICON);
  vyo_compat_cell_renderer_set_visible(name_renderer, view_flags & KORVAN_VIEW_FLAG_NAME);
  vyo_compat_cell_renderer_set_visible(meta_renderer, view_flags & KORVAN_VIEW_FLAG_META);
  // Every view on the screen hears of a change, and only a change, of the shared setting.
  const bool thumbnails = view_flags & KORVAN_VIEW_FLAG_THUMBNAILS;
  if (icon_factory && get_property<bool>(icon_factory, "show-thumbnails") != thumbnails)
    g_object_set(icon_factory, "show-thumbnails", thumbnails, nullptr);
  if (child())
    gtk_widget_queue_draw(child());
}

// Thumbnails are shown or not by the icon factory, which all views on the screen share, so the
// view's flag says what the factory does, whichever view set it last.
void State::follow_shared_thumbnails() {
  const bool thumbnails = get_property<bool>(icon_factory, "show-thumbnails");
  if (thumbnails != bool(view_flags & KORVAN_VIEW_FLAG_THUMBNAILS)) {
    view_flags ^= KORVAN_VIEW_FLAG_THUMBNAILS;
    notify("view-flags");
  }
  gtk_widget_queue_draw(widget());
}

void korvan_standard_view_set_font_size(KorvanStandardView* view, int points) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  const Owned<PangoFontDescription> font =
      own(pango_font_description_from_string("Sans,normal,10"));
  pango_font_description_set_size(font.get(), points * PANGO_SCALE);
  gtk_widget_modify_font(view->state->child(), font.get());
}
