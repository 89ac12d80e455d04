// The shortcuts as a menu.
#pragma once

#include "widgets/kit/toolkit.h"

#include <functional>

struct KorvanFile;

// A floating menu for the parent's screen. A volume is mounted before `open` is called with it.
GtkWidget* new_shortcuts_menu(GtkWidget* parent, const std::function<void(KorvanFile*)>& open);
