// What the browser is measured against: a window with the toolkit's own icon view of a folder.
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GdkPixbuf* icon = gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), GTK_STOCK_FILE, 48,
                                             GTK_ICON_LOOKUP_USE_BUILTIN, nullptr);
  // Column 0 holds the icon and column 1 the name. The inserts and the view's column properties
  // below use the same numbers and have to change together.
  GtkListStore* store = gtk_list_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING);
  GDir* folder = g_dir_open(argv[1], 0, nullptr);
  // Names come in the order of the directory, unsorted, until a null ends the loop. The store is
  // filled before a view is attached, so no view has to follow the single inserts.
  while (const char* name = g_dir_read_name(folder))
    gtk_list_store_insert_with_values(store, nullptr, -1, 0, icon, 1, name, -1);
  g_dir_close(folder);

  GtkWidget* view = gtk_icon_view_new_with_model(GTK_TREE_MODEL(store));
  g_object_set(view, "pixbuf-column", 0, "text-column", 1, nullptr);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scroller), view);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
  gtk_container_add(GTK_CONTAINER(window), scroller);
  gtk_widget_show_all(window);
  gtk_main();
}
