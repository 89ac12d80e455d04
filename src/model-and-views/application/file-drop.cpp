/*
 * Receives dragged files in two phases: while the pointer moves it asks the source once for the
 * paths, so that a target can be judged, and on release it asks again. Flags tie answers to
 * requests: an answer that nobody waits for is dropped, the first one supplies the paths, and one
 * that comes after a release tells the caller to finish. Finishing empties the object before the
 * action runs.
 */
#include "model-and-views/application/file-drop.h"

#include "model-and-views/application/korvan-dnd.h"
#include "widgets/vyo-compat.h"

namespace {

GdkAtom uri_list_atom() {
  return vyo_compat_atom_intern_static_string(uri_list_target);
}

bool perform(GtkWidget* widget, ListView<KorvanVfsPath> paths, guint time,
             const DropVerdict& verdict, NewFilesHandler new_files) {
  // A verdict whose only accepted action is "ask" offers nothing to carry out, so no question is
  // put.
  if (!(verdict.accepted & (GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK)))
    return false;
  const GdkDragAction action =
      verdict.suggested == GDK_ACTION_ASK
          ? korvan_dnd_ask(widget, verdict.file, paths, time, verdict.accepted)
          : verdict.suggested;
  return action && korvan_dnd_perform(widget, verdict.file, paths, action, std::move(new_files));
}

} // namespace

std::string dropped_text(GtkSelectionData* data) {
  const int length = vyo_compat_selection_data_get_length(data);
  // The data counts as bytes only at 8 bits per unit, and GTK gives a negative length when the
  // transfer has failed.
  if (vyo_compat_selection_data_get_format(data) != 8 || length <= 0)
    return {};
  return take_text(
      g_strndup(reinterpret_cast<const char*>(vyo_compat_selection_data_get_data(data)), length));
}

bool FileDrop::is_offered(GtkWidget* widget, GdkDragContext* context) {
  return gtk_drag_dest_find_target(widget, context, nullptr) == uri_list_atom();
}

bool FileDrop::request(GtkWidget* widget, GdkDragContext* context, guint time) {
  if (!is_offered(widget, context))
    return false;
  if (!std::exchange(requested_, true))
    gtk_drag_get_data(widget, context, uri_list_atom(), time);
  return true;
}

bool FileDrop::drop(GtkWidget* widget, GdkDragContext* context, guint time) {
  if (!is_offered(widget, context))
    return false;
  drop_as(uri_list_atom(), widget, context, time);
  return true;
}

void FileDrop::drop_as(GdkAtom target, GtkWidget* widget, GdkDragContext* context, guint time) {
  requested_ = dropped_ = true;
  gtk_drag_get_data(widget, context, target, time);
}

bool FileDrop::receive(GtkSelectionData* data) {
  // An answer that comes after the drag has left must not be taken for the next drag's.
  if (!std::exchange(requested_, false))
    return false;
  if (!std::exchange(has_data_, true) &&
      vyo_compat_selection_data_get_target(data) == uri_list_atom())
    paths_ = korvan_vfs_path_list_from_string(dropped_text(data).c_str(), nullptr);
  // If a motion request and a drop are both waiting, the first answer finishes the drop and the
  // second finds requested_ false.
  return std::exchange(dropped_, false);
}

DropVerdict FileDrop::judge(KorvanFile* file, GdkDragContext* context) const {
  GdkDragAction suggested{};
  const GdkDragAction accepted =
      file ? korvan_file_accepts_drop(file, paths_, context, &suggested) : GdkDragAction{};
  return accepted ? DropVerdict{share(file), accepted, suggested} : DropVerdict{};
}

// The owner of this object may be gone once the user has been asked.
bool FileDrop::finish(GtkWidget* widget, GdkDragContext* context, guint time,
                      const DropVerdict& verdict, NewFilesHandler new_files) {
  const Ref<GtkWidget> keep = share(widget);
  // Moved into a local because reset() clears the member, and no member may be touched after
  // perform(). The verdict is copied below for the same reason.
  const RefList<KorvanVfsPath> paths = std::move(paths_);
  reset();
  const bool done = perform(widget, paths, time, DropVerdict(verdict), std::move(new_files));
  // The source is not told to delete anything, even after a move, because the action is carried
  // out on this side.
  gtk_drag_finish(context, done, false, time);
  return done;
}

void FileDrop::reset() {
  *this = FileDrop();
}
