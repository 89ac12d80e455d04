// PlaceRows: what the two side panes do alike with their rows: show, click, mount and open them.
#pragma once

#include "base/signal.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-preferences.h"
#include "vfs/system/korvan-vfs-volume.h"
#include "widgets/kit/toolkit.h"

#include <functional>

// What a row stands for. A separator and a placeholder have neither.
struct Place {
  Ref<KorvanFile> file;
  Ref<KorvanVfsVolume> volume;

  explicit operator bool() const { return file || volume; }
  bool is_trash() const {
    return file && korvan_file_is_trashed(file) && korvan_file_is_root(file);
  }
};

class PlaceRows {
public:
  struct Settings {
    int file_column;
    int volume_column;
    int name_column;
    const char* size_preference;
    const char* emblems_preference;
    std::function<void(KorvanFile* folder)> open;
    std::function<void(GtkTreePath* row, guint button, guint32 time)> popup_menu;
  };

  // Gives the view its one column.
  PlaceRows(GtkTreeView* view, Settings settings);

  GtkWidget* widget() const { return GTK_WIDGET(view_); }
  GtkTreeViewColumn* column() const { return column_; }
  GtkCellRenderer* name_renderer() const { return name_renderer_; }

  // The row may be null.
  Place at(GtkTreePath* row) const;
  TreePath row_at(int x, int y) const;
  TreePath selected_row() const;
  Place selected() const { return at(selected_row().get()); }

  void open(const Place& place) const;
  void open_in_new_window(const Place& place) const;
  // Shows a failure to the user.
  bool ensure_mounted(const Place& place) const;

  // These run the tree view's own handlers too.
  bool button_press(GdkEventButton* event);
  bool button_release(GdkEventButton* event);
  void forget_press() { pressed_button_ = 0; }
  bool popup_for_selection() const;

  // The folder that a drop would go into, or null.
  void highlight(KorvanFile* folder) const;

private:
  Ref<KorvanFile> mounted_folder(const Place& place) const;

  GtkTreeView* view_;
  Settings settings_;
  Ref<GtkTreeViewColumn> column_ = sink(gtk_tree_view_column_new());
  Ref<GtkCellRenderer> icon_renderer_;
  Ref<GtkCellRenderer> name_renderer_ = sink(gtk_cell_renderer_text_new());
  Ref<KorvanPreferences> preferences_ = korvan_preferences_get();
  Connections on_renderer_;
  guint pressed_button_ = 0;
};
