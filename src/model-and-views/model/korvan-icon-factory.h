// KorvanIconFactory: icons and thumbnails at any size, cached per icon theme.
#pragma once

#include "model-and-views/model/korvan-file.h"

// Properties: "icon-theme" (read only) and "show-thumbnails".
struct KorvanIconFactory : GObject {
  using Class = GObjectClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanIconFactory, korvan_icon_factory, KORVAN, ICON_FACTORY)

// A factory and its cache last as long as somebody holds it.
Ref<KorvanIconFactory> korvan_icon_factory_get_default();
Ref<KorvanIconFactory> korvan_icon_factory_get_for_icon_theme(GtkIconTheme* icon_theme);

GtkIconTheme* korvan_icon_factory_get_icon_theme(KorvanIconFactory* factory);

// `name` is a themed icon or an absolute file name. When it does not load, the result is the
// fallback picture with `wants_default` and null without.
Ref<GdkPixbuf> korvan_icon_factory_load_icon(KorvanIconFactory* factory, const char* name, int size,
                                             bool wants_default);
Ref<GdkPixbuf> korvan_icon_factory_load_icon_at_size(KorvanIconFactory* factory, const char* name,
                                                     int width, int height, bool wants_default);

// Never null, but a thumbnail may be larger than asked for. A missing thumbnail is made in the
// background, and the file then emits "changed". A positive `queue_limit` bounds how many wait.
Ref<GdkPixbuf> korvan_icon_factory_load_file_icon(KorvanIconFactory* factory, KorvanFile* file,
                                                  KorvanFileIconState icon_state, int size);
Ref<GdkPixbuf> korvan_icon_factory_load_file_icon_at_size(KorvanIconFactory* factory,
                                                          KorvanFile* file,
                                                          KorvanFileIconState icon_state, int width,
                                                          int height, int queue_limit);

// Scaled up or down to fit the box, keeping the aspect ratio.
Ref<GdkPixbuf> korvan_gdk_pixbuf_scale_ratio(GdkPixbuf* pixbuf, int width, int height);
