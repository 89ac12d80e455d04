// The pieces that the standard dialogs share.
#pragma once

#include "vfs/info/korvan-vfs-enums.h"
#include "widgets/kit/toolkit.h"

struct KorvanFile;

constexpr int dialog_icon_size = 48;

// Makes a new dialog modal over its parent, which is a widget, a screen or null, and returns it.
GtkWidget* modal_over(gpointer parent, GtkWidget* dialog);

// The toolkit's own responses, those of closing included, are negative.
inline KorvanVfsJobResponse job_response_of(int response) {
  return response > 0 ? KorvanVfsJobResponse(response) : KORVAN_VFS_JOB_RESPONSE_CANCEL;
}

// A table that fills the dialog's content area.
GtkTable* add_table(GtkDialog* dialog, guint border, guint row_spacing, guint column_spacing);
// The cell takes the spare width of the columns from `left` up to `right`.
void attach_wide(GtkTable* table, GtkWidget* child, guint left, guint right, guint row);
// The cell keeps the size of the image and a margin around it.
void attach_icon(GtkTable* table, GtkWidget* image, guint column, guint row, guint rows = 1);

GtkWidget* file_icon_image(GtkWidget* dialog, KorvanFile* file);

// Lays out an image, which may be null, beside "Enter the new name:". Returns the entry.
GtkEntry* add_name_prompt(GtkDialog* dialog, GtkWidget* image);
// The characters before the last dot; 0 without a dot.
int stem_length(const char* name);
