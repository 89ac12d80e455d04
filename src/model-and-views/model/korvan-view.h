// KorvanView: a component that is a widget and shows a folder.
#pragma once

#include "model-and-views/model/korvan-component.h"
#include "model-and-views/model/korvan-enum-types.h"

// The bits of the integer property "view-flags".
enum KorvanViewFlags : int {
  KORVAN_VIEW_FLAG_ICON = 1 << 0,
  KORVAN_VIEW_FLAG_NAME = 1 << 1,
  KORVAN_VIEW_FLAG_META = 1 << 2,
  KORVAN_VIEW_FLAG_THUMBNAILS = 1 << 3,
  KORVAN_VIEW_FLAGS_DEFAULT = KORVAN_VIEW_FLAG_ICON | KORVAN_VIEW_FLAG_NAME,
};

// Properties: "loading" and "statusbar-text" (read only), "show-hidden", "zoom-level",
// "view-flags".
struct KorvanView;
DECLARE_TYPE(KorvanView, korvan_view, KORVAN, VIEW)

struct KorvanViewIface : GTypeInterface {
  bool (*get_loading)(KorvanView* view);
  const char* (*get_statusbar_text)(KorvanView* view);
  bool (*get_show_hidden)(KorvanView* view);
  void (*set_show_hidden)(KorvanView* view, bool show_hidden);
  KorvanZoomLevel (*get_zoom_level)(KorvanView* view);
  void (*set_zoom_level)(KorvanView* view, KorvanZoomLevel zoom_level);
  void (*reset_zoom_level)(KorvanView* view);
  void (*reload)(KorvanView* view);
  bool (*get_visible_range)(KorvanView* view, Ref<KorvanFile>* first, Ref<KorvanFile>* last);
  void (*scroll_to_file)(KorvanView* view, KorvanFile* file, bool select, bool use_align,
                         float row_align, float col_align);
};

bool korvan_view_get_loading(KorvanView* view);
const char* korvan_view_get_statusbar_text(KorvanView* view);

bool korvan_view_get_show_hidden(KorvanView* view);
void korvan_view_set_show_hidden(KorvanView* view, bool show_hidden);

KorvanZoomLevel korvan_view_get_zoom_level(KorvanView* view);
void korvan_view_set_zoom_level(KorvanView* view, KorvanZoomLevel zoom_level);
// Back to the default of the view class's zoom preference.
void korvan_view_reset_zoom_level(KorvanView* view);

void korvan_view_reload(KorvanView* view);

// False when nothing is visible. Either result may be left out.
bool korvan_view_get_visible_range(KorvanView* view, Ref<KorvanFile>* first, Ref<KorvanFile>* last);
// Deferred while the view is loading.
void korvan_view_scroll_to_file(KorvanView* view, KorvanFile* file, bool select, bool use_align,
                                float row_align, float col_align);
