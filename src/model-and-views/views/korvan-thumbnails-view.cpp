#include "model-and-views/views/korvan-thumbnails-view.h"

struct KorvanThumbnailsView::State : StateOf<KorvanThumbnailsView> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->zoom_level_property_name = "last-thumbnails-view-zoom-level";
  }
};

GType korvan_thumbnails_view_get_type() {
  static const GType type =
      register_type<KorvanThumbnailsView>("KorvanThumbnailsView", korvan_icon_view_get_type());
  return type;
}
