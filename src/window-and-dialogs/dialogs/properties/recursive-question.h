// Whether a change to a folder is meant for everything below it too.
#pragma once

#include "widgets/kit/toolkit.h"

#include <optional>

// Asks, unless the preferences hold the answer. Absent when the user cancelled.
std::optional<bool> ask_recursive(GtkWindow* parent);
