/*
 * Judges and takes drops on a view's item widget: lists of files, direct saves and web addresses.
 * During motion `move` picks a target and a spot, tells the source which action would follow and
 * highlights the spot. Whether files may be dropped depends on the files themselves, so their list
 * is requested while the pointer still moves, and `files_` keeps it until `leave` resets it.
 * `drop` asks for the data of the chosen target, and `receive` carries the drop out and ends the
 * drag.
 */
#include "model-and-views/views/standard-view/drop-target.h"

#include "model-and-views/model/korvan-navigator.h"
#include "model-and-views/views/standard-view/foreign-drops.h"
#include "widgets/vyo-compat.h"

#include <array>

namespace {

// GTK hands these numbers back as `info` with the data, which is how `receive` knows the kind.
enum TargetInfo : guint { files_info, direct_save_info, url_info };

// The order is a preference. GTK picks the first entry that the source offers too, so a file list
// wins over a direct save, and a direct save over an address.
constexpr std::array targets{target_entry(uri_list_target, files_info),
                             target_entry(direct_save_target, direct_save_info),
                             target_entry(url_target, url_info)};

// The name is interned without being copied, so it must be a constant that lasts as long as the
// program.
GdkAtom atom(const char* name) {
  return vyo_compat_atom_intern_static_string(name);
}

bool offers(GdkDragContext* context, const char* target) {
  return g_list_find(gdk_drag_context_list_targets(context), atom(target)) != nullptr;
}

bool is_writable_local_folder(KorvanFile* file) {
  return file && korvan_file_is_local(file) && korvan_file_is_directory(file) &&
         korvan_file_is_writable(file);
}

} // namespace

void DropTarget::attach(GtkWidget* items) {
  items_ = items;
  // With no defaults set, GTK neither answers the motion nor requests data nor ends the drag. The
  // handlers below have to do all of that themselves.
  gtk_drag_dest_set(items, GtkDestDefaults{}, targets.data(), targets.size(), file_drag_actions);
  handlers_ += connect_signal(items, "drag-motion",
                              [this](GdkDragContext* context, int x, int y, guint time) {
                                return move(context, x, y, time);
                              });
  handlers_ += connect_signal(items, "drag-leave", [this] { leave(); });
  handlers_ += connect_signal(items, "drag-end", [this] { scroller_.stop(); });
  handlers_ +=
      connect_signal(items, "drag-drop", [this](GdkDragContext* context, int x, int y, guint time) {
        return drop(context, x, y, time);
      });
  handlers_ += connect_signal(items, "drag-data-received",
                              [this](GdkDragContext* context, int x, int y, GtkSelectionData* data,
                                     guint info, guint time) {
                                // Keeps the item widget's own handler from treating the data as a
                                // drop of rows.
                                g_signal_stop_emission_by_name(items_, "drag-data-received");
                                receive(context, x, y, data, info, time);
                              });
}

void DropTarget::detach() {
  handlers_.clear();
  scroller_.stop();
}

void DropTarget::draw_highlight() const {
  if (!whole_view_)
    return;
  GtkWidget* widget = GTK_WIDGET(view_);
  GdkWindow* window = vyo_compat_widget_get_window(widget);
  const GtkAllocation area = vyo_compat_widget_get_allocation(widget);
  gtk_paint_shadow(vyo_compat_widget_get_style(widget), window, GTK_STATE_NORMAL, GTK_SHADOW_OUT,
                   nullptr, widget, "dnd", area.x, area.y, area.width, area.height);

  const Owned<cairo_t> cr = own(gdk_cairo_create(window));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_set_line_width(cr.get(), 1);
  // The half pixels put the one pixel line on whole pixels inside the area. With x 0 and width 100
  // the left edge is centred on 0.5 and covers pixel 0, and the right edge is centred on 99.5 and
  // covers pixel 99.
  cairo_rectangle(cr.get(), area.x + 0.5, area.y + 0.5, area.width - 1, area.height - 1);
  cairo_stroke(cr.get());
}

DropTarget::Spot DropTarget::spot_at(int x, int y) const {
  TreePath row = class_of(view_)->get_path_at_pos(view_, x, y);
  Ref<KorvanFile> file = row ? korvan_standard_view_get_file(view_, row.get()) : nullptr;
  // A plain document can't take a drop, so a pointer over one means the folder of the view, with
  // no row. Programs count because files can be dropped on them to be opened.
  if (file && (korvan_file_is_directory(file) || korvan_file_is_executable(file)))
    return {std::move(file), std::move(row)};
  return {share(korvan_navigator_get_current_directory(KORVAN_NAVIGATOR(view_))), nullptr};
}

// Unlike `spot_at`, this gives null for a program, and for a folder that is remote or not
// writable. Direct saves and links are written as local files.
Ref<KorvanFile> DropTarget::local_folder_at(int x, int y) const {
  const Ref<KorvanFile> file = spot_at(x, y).file;
  return is_writable_local_folder(file) ? file : Ref<KorvanFile>();
}

// A web browser offers its addresses as a list too, in which no file is found.
GdkAtom DropTarget::target_of(GdkDragContext* context) const {
  if (files_.has_data() && files_.paths().empty() && offers(context, url_target))
    return atom(url_target);
  return gtk_drag_dest_find_target(items_, context, nullptr);
}

bool DropTarget::move(GdkDragContext* context, int x, int y, guint time) {
  const GdkAtom target = target_of(context);
  const Spot spot = spot_at(x, y);
  GdkDragAction action{};
  if (target == atom(direct_save_target) || target == atom(url_target)) {
    if (is_writable_local_folder(spot.file))
      action = vyo_compat_drag_context_get_suggested_action(context);
  } else if (files_.has_data()) {
    action = files_.judge(spot.file, context).suggested;
  } else {
    // The answer comes later through `receive`. Until a motion after that finds the data, the
    // action stays empty and nothing is highlighted.
    files_.request(items_, context, time);
  }

  if (action)
    highlight(spot);
  else
    highlight({});
  gdk_drag_status(context, action, time);
  scroller_.start(items_, gtk_scrolled_window_get_hadjustment(view_),
                  gtk_scrolled_window_get_vadjustment(view_));
  // True even when no action is possible, so that GTK goes on to send this widget the drag-leave
  // that stops the scrolling.
  return true;
}

void DropTarget::highlight(const Spot& spot) {
  g_object_set(view_->icon_renderer, "drop-file", spot.file.get(), nullptr);
  class_of(view_)->highlight_path(view_, spot.row.get());
  // A file without a row can only be the view's own folder, so the frame goes around the whole
  // view. Motion events come in great numbers, hence a redraw only when this changes.
  const bool whole_view = spot.file && !spot.row;
  if (std::exchange(whole_view_, whole_view) != whole_view)
    gtk_widget_queue_draw(GTK_WIDGET(view_));
}

void DropTarget::leave() {
  scroller_.stop();
  highlight({});
  files_.reset();
}

bool DropTarget::drop(GdkDragContext* context, int x, int y, guint time) {
  const GdkAtom target = target_of(context);
  if (target == GDK_NONE)
    return false;
  if (target == atom(direct_save_target)) {
    const Ref<KorvanFile> folder = local_folder_at(x, y);
    // A source that is not told of the refusal goes on waiting.
    if (!folder || !propose_direct_save(items_, context, folder)) {
      // The drag is ended here, so the result is still true: the drop has been dealt with, though
      // not accepted.
      gtk_drag_finish(context, false, false, time);
      return true;
    }
  }
  // For a direct save the source must already have been told the path, since the request for data
  // is what makes it write the file.
  files_.drop_as(target, items_, context, time);
  return true;
}

void DropTarget::receive(GdkDragContext* context, int x, int y, GtkSelectionData* data, guint info,
                         guint time) {
  if (!files_.receive(data))
    return;
  // The list has come but holds no files, and the source has an address to give as well. The drop
  // goes on with a request for that, which arrives here again as `url_info`.
  if (info == files_info && target_of(context) == atom(url_target)) {
    files_.drop_as(atom(url_target), items_, context, time);
  } else if (info == files_info) {
    // Judged again at the place of the drop, as the spot under the pointer decides which actions
    // are possible.
    files_.finish(GTK_WIDGET(view_), context, time, files_.judge(spot_at(x, y).file.get(), context),
                  new_files_());
  } else {
    // Clears the highlight and stops the scrolling first, because storing may bring up an error
    // dialog.
    leave();
    const Ref<KorvanFile> folder = local_folder_at(x, y);
    gtk_drag_finish(context, folder && store(context, folder, data, info), false, time);
  }
}

bool DropTarget::store(GdkDragContext* context, KorvanFile* folder, GtkSelectionData* data,
                       guint info) const {
  const std::string text = dropped_text(data);
  return info == direct_save_info ? finish_direct_save(context, folder, text)
                                  : create_url_link(items_, folder, text);
}
