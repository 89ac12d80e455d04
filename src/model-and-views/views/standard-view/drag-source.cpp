/*
 * Starts drags of a view's selected files from its item widget and hands their paths to the
 * receiver. The start of a drag copies the selection into `paths_`, requests for data are answered
 * from that copy, and the end of the drag clears it. A selection that changes on the way thus
 * doesn't alter what is delivered.
 */
#include "model-and-views/views/standard-view/drag-source.h"

#include "base/value.h"
#include "model-and-views/application/file-drop.h"
#include "model-and-views/model/korvan-component.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "widgets/kit/pointer.h"
#include "widgets/vyo-compat.h"

namespace {

constexpr GtkTargetEntry target = target_entry(uri_list_target, 0);

} // namespace

void DragSource::attach(GtkWidget* items) {
  items_ = items;
  gtk_drag_source_set(items, GDK_BUTTON1_MASK, &target, 1, file_drag_actions);
  // Runs after the widget's own handler, so that the icon set in `begin` replaces one that the
  // widget may have set.
  handlers_ += connect_signal(
      items, "drag-begin", [this](GdkDragContext* context) { begin(context); },
      RunOrder::after_class_handler);
  handlers_ += connect_signal(items, "drag-data-get",
                              [this](GdkDragContext*, GtkSelectionData* data) { provide(data); });
  handlers_ += connect_signal(items, "drag-end", [this] { paths_.clear(); });
  // It is the receiver's file operation that takes moved files away.
  handlers_ += connect_signal(items, "drag-data-delete", [items] {
    g_signal_stop_emission_by_name(items, "drag-data-delete");
  });
}

void DragSource::begin_with_menu_button(GdkEventMotion* motion) const {
  gtk_drag_begin(items_, gtk_drag_source_get_target_list(items_), file_drag_actions, menu_button,
                 reinterpret_cast<GdkEvent*>(motion));
}

void DragSource::begin(GdkDragContext* context) {
  const ListView<KorvanFile> files = korvan_component_get_selected_files(KORVAN_COMPONENT(view_));
  // Stored before the test for an empty selection, so no paths of an earlier drag can remain.
  paths_ = korvan_file_list_to_path_list(files);
  if (files.empty())
    return;
  // The first file's icon stands for them all, at the size the view draws now.
  GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(items_));
  const Ref<GdkPixbuf> icon = korvan_icon_factory_load_file_icon(
      korvan_icon_factory_get_for_icon_theme(theme).get(), files.front(),
      KORVAN_FILE_ICON_STATE_DEFAULT, get_property<int>(view_->icon_renderer, "size"));
  gtk_drag_set_icon_pixbuf(context, icon, 0, 0);
}

void DragSource::provide(GtkSelectionData* data) const {
  const std::string text = korvan_vfs_path_list_to_string(paths_);
  // The 8 is the number of bits in a unit, which makes the length a count of bytes.
  gtk_selection_data_set(data, vyo_compat_selection_data_get_target(data), 8,
                         reinterpret_cast<const guchar*>(text.data()), int(text.size()));
}
