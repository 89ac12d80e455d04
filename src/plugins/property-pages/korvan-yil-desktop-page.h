// KorvanYilDesktopPage: shows and edits a desktop entry.
#pragma once

#include "plugins/property-pages/korvan-yil-abstract-page.h"

struct KorvanYilDesktopPage : KorvanYilAbstractPage {
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanYilDesktopPage, korvan_yil_desktop_page, KORVAN_YIL, DESKTOP_PAGE)

void korvan_yil_desktop_page_register_type(KorvanxProviderPlugin* plugin);
