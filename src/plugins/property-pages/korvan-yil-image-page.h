// KorvanYilImagePage: shows an image's format and size.
#pragma once

#include "plugins/property-pages/korvan-yil-abstract-page.h"

struct KorvanYilImagePage : KorvanYilAbstractPage {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanYilImagePage, korvan_yil_image_page, KORVAN_YIL, IMAGE_PAGE)

void korvan_yil_image_page_register_type(KorvanxProviderPlugin* plugin);
