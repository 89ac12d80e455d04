/*
 * Builds the pieces that dialogs are put together from: modality over a parent, tables with wide
 * cells and icon cells, a file's icon and a prompt for a name. The prompt is made with the table
 * helpers, with the image in column 0 across two rows and the label above the entry in column 1.
 */
#include "window-and-dialogs/dialogs/dialog-parts.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "widgets/kit/forms.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/vyo-compat.h"

#include <cstring>

namespace {

constexpr guint icon_margin = 6;
constexpr int name_prompt_width = 300;

} // namespace

GtkWidget* modal_over(gpointer parent, GtkWidget* dialog) {
  GtkWindow* window = GTK_WINDOW(dialog);
  GtkWindow* parent_window = nullptr;
  // One call yields the screen and fills in the parent window. If it leaves the window null, the
  // dialog is modal without being transient for another.
  gtk_window_set_screen(window, korvan_util_parse_parent(parent, &parent_window));
  gtk_window_set_transient_for(window, parent_window);
  gtk_window_set_destroy_with_parent(window, TRUE);
  gtk_window_set_modal(window, TRUE);
  return dialog;
}

GtkTable* add_table(GtkDialog* dialog, guint border, guint row_spacing, guint column_spacing) {
  // No row or column count is given, since a GtkTable grows as children are attached.
  auto* table = new_object<GtkWidget>(GTK_TYPE_TABLE, "border-width", border, "row-spacing",
                                      row_spacing, "column-spacing", column_spacing);
  pack(vyo_compat_dialog_get_content_area(dialog), {expanding(shown(table))});
  return GTK_TABLE(table);
}

void attach_wide(GtkTable* table, GtkWidget* child, guint left, guint right, guint row) {
  gtk_table_attach(table, child, left, right, row, row + 1, GTK_EXPAND | GTK_FILL, GTK_FILL, 0, 0);
}

void attach_icon(GtkTable* table, GtkWidget* image, guint column, guint row, guint rows) {
  gtk_misc_set_padding(GTK_MISC(image), icon_margin, icon_margin);
  gtk_table_attach(table, image, column, column + 1, row, row + rows, GTK_FILL, GTK_FILL, 0, 0);
}

GtkWidget* file_icon_image(GtkWidget* dialog, KorvanFile* file) {
  // The icon comes from the theme of the screen that the dialog is on now, so the screen should be
  // set before this call.
  const Ref<KorvanIconFactory> factory = korvan_icon_factory_get_for_icon_theme(
      gtk_icon_theme_get_for_screen(gtk_widget_get_screen(dialog)));
  const Ref<GdkPixbuf> icon = korvan_icon_factory_load_file_icon(
      factory, file, KORVAN_FILE_ICON_STATE_DEFAULT, dialog_icon_size);
  // A thumbnail comes in its own size.
  return shown(gtk_image_new_from_pixbuf(
      vyo_gdk_pixbuf_scale_down(icon, true, dialog_icon_size, dialog_icon_size).get()));
}

GtkEntry* add_name_prompt(GtkDialog* dialog, GtkWidget* image) {
  gtk_window_set_default_size(GTK_WINDOW(dialog), name_prompt_width, -1);
  GtkTable* table = add_table(dialog, 6, 3, 6);
  if (image)
    attach_icon(table, image, 0, 0, 2);

  GtkWidget* label = aligned_label(_("Enter the new name:"));
  GtkWidget* entry = dialog_entry();
  set_label_for(label, entry);
  attach_wide(table, label, 1, 2, 0);
  attach_wide(table, entry, 1, 2, 1);
  return GTK_ENTRY(entry);
}

int stem_length(const char* name) {
  const char* dot = strrchr(name, '.');
  // Entry selections count characters, not bytes, hence the conversion. "photo.tar.gz" gives 9,
  // while ".profile" gives 0, just like a name without a dot.
  return dot ? int(g_utf8_pointer_to_offset(name, dot)) : 0;
}
