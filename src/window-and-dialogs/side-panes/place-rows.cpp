#include "window-and-dialogs/side-panes/place-rows.h"

#include "base/kit.h"
#include "model-and-views/application/korvan-application.h"
#include "widgets/kit/pointer.h"
#include "widgets/kit/tree-rows.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-icon-renderer.h"
#include "window-and-dialogs/side-panes/shown-volumes.h"
#include "window-and-dialogs/side-panes/volume-commands.h"

namespace {

constexpr int cell_spacing = 2;
constexpr guint open_button = 1;

GtkWidgetClass* tree_view_class() {
  return GTK_WIDGET_CLASS(g_type_class_peek(GTK_TYPE_TREE_VIEW));
}

} // namespace

PlaceRows::PlaceRows(GtkTreeView* view, Settings settings)
    : view_(view), settings_(std::move(settings)),
      icon_renderer_(sink(korvan_shortcuts_icon_renderer_new())) {
  gtk_tree_view_set_enable_search(view, false);
  gtk_tree_view_set_headers_visible(view, false);

  gtk_tree_view_column_set_sizing(column_, GTK_TREE_VIEW_COLUMN_AUTOSIZE);
  gtk_tree_view_column_set_spacing(column_, cell_spacing);
  gtk_tree_view_column_pack_start(column_, icon_renderer_, false);
  gtk_tree_view_column_add_attribute(column_, icon_renderer_, "file", settings_.file_column);
  gtk_tree_view_column_add_attribute(column_, icon_renderer_, "volume", settings_.volume_column);
  gtk_tree_view_column_pack_start(column_, name_renderer_, true);
  gtk_tree_view_column_add_attribute(column_, name_renderer_, "text", settings_.name_column);
  gtk_tree_view_append_column(view, column_);

  vyo_binding_new(preferences_, settings_.size_preference, icon_renderer_, "size");
  vyo_binding_new(preferences_, settings_.emblems_preference, icon_renderer_, "emblems");
  on_renderer_ += connect_signal(icon_renderer_, "notify::size",
                                 [this] { gtk_tree_view_column_queue_resize(column_); });
  on_renderer_ += connect_signal(icon_renderer_, "notify::emblems",
                                 [this] { gtk_widget_queue_draw(widget()); });
}

Place PlaceRows::at(GtkTreePath* row) const {
  GtkTreeModel* model = gtk_tree_view_get_model(view_);
  GtkTreeIter iter;
  if (!row || !model || !gtk_tree_model_get_iter(model, &iter, row))
    return {};
  return {cell_value<Ref<KorvanFile>>(model, &iter, settings_.file_column),
          cell_value<Ref<KorvanVfsVolume>>(model, &iter, settings_.volume_column)};
}

TreePath PlaceRows::row_at(int x, int y) const {
  TreePath row;
  gtk_tree_view_get_path_at_pos(view_, x, y, out(row), nullptr, nullptr, nullptr);
  return row;
}

TreePath PlaceRows::selected_row() const {
  GtkTreeSelection* selection = gtk_tree_view_get_selection(view_);
  GtkTreeModel* model = nullptr;
  GtkTreeIter iter;
  if (!selection || !gtk_tree_selection_get_selected(selection, &model, &iter))
    return nullptr;
  return own(gtk_tree_model_get_path(model, &iter));
}

bool PlaceRows::ensure_mounted(const Place& place) const {
  return !place.volume || ensure_volume_mounted(widget(), place.volume);
}

Ref<KorvanFile> PlaceRows::mounted_folder(const Place& place) const {
  if (!ensure_mounted(place))
    return nullptr;
  return place.volume ? mount_point_file(place.volume) : place.file;
}

void PlaceRows::open(const Place& place) const {
  const Ref<GtkWidget> keep = share(widget());
  if (const Ref<KorvanFile> folder = mounted_folder(place))
    settings_.open(folder);
}

void PlaceRows::open_in_new_window(const Place& place) const {
  const Ref<GtkWidget> keep = share(widget());
  if (const Ref<KorvanFile> folder = mounted_folder(place))
    korvan_application_open_folder(korvan_application_get().get(), folder,
                                   gtk_widget_get_screen(keep));
}

bool PlaceRows::button_press(GdkEventButton* event) {
  // From a row's change until the next layout the column has no width. A press would miss it, and
  // the release would open the row that was selected before.
  if (gtk_tree_view_column_get_width(column_) == 0)
    gtk_container_check_resize(GTK_CONTAINER(gtk_widget_get_toplevel(widget())));

  const bool handled = tree_view_class()->button_press_event(widget(), event);
  const TreePath row = row_at(int(event->x), int(event->y));
  if (!row || event->type != GDK_BUTTON_PRESS)
    return handled;

  if (event->button == menu_button) {
    settings_.popup_menu(row.get(), event->button, event->time);
    return true;
  }
  if ((event->state & gtk_accelerator_get_default_mod_mask()) == 0)
    pressed_button_ = event->button;
  return handled;
}

bool PlaceRows::button_release(GdkEventButton* event) {
  const bool handled = tree_view_class()->button_release_event(widget(), event);
  if (std::exchange(pressed_button_, 0) != event->button)
    return handled;
  if (event->button == open_button)
    open(selected());
  else if (event->button == middle_button)
    open_in_new_window(selected());
  return handled;
}

bool PlaceRows::popup_for_selection() const {
  const TreePath row = selected_row();
  if (row)
    settings_.popup_menu(row.get(), 0, gtk_get_current_event_time());
  return row != nullptr;
}

void PlaceRows::highlight(KorvanFile* folder) const {
  g_object_set(icon_renderer_.get(), "drop-file", folder, nullptr);
  gtk_widget_queue_draw(widget());
}
