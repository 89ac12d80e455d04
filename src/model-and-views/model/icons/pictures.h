// The pictures that the icon factory cannot do without, and so carries with it.
#pragma once

#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

// In a frame, unless it is small or has a shape of its own.
Ref<GdkPixbuf> framed_thumbnail(Ref<GdkPixbuf> thumbnail);

// What stands in for an icon that does not load. Never null.
Ref<GdkPixbuf> fallback_icon(PixelSize size);
