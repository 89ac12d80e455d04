// The entry in which a text renderer's cell is edited.
#pragma once

#include "widgets/kit/toolkit.h"

#include <functional>

using CellEdited = std::function<void(const char* path, const char* text)>;

// A floating entry that preselects the text without its extension. `edited` is called once, unless
// editing is cancelled.
GtkCellEditable* cell_entry_new(GtkCellRenderer* renderer, const char* path, const char* text,
                                CellEdited edited);
