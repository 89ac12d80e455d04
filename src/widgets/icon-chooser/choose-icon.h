// Asking the user for the icon of something.
#pragma once

#include "base/text.h"
#include "widgets/kit/toolkit.h"

// An icon name or an absolute file name. Absent when the user cancelled, or when the parent was
// destroyed meanwhile. `current` may be null.
OptionalText choose_icon(GtkWindow* parent, const char* subject, const char* current);
