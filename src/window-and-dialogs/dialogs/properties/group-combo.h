// The combo box of the groups that a file can be given to.
#pragma once

#include "model-and-views/model/korvan-file.h"

#include <optional>

GtkWidget* new_group_combo();
// The file's own group comes first, and is the active one.
void fill_group_combo(GtkWidget* combo, KorvanFile* file);
std::optional<gid_t> active_group(GtkWidget* combo);
