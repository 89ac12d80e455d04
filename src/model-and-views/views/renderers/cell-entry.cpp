#include "model-and-views/views/renderers/cell-entry.h"

#include "base/kit.h"
#include "widgets/vyo-compat.h"

#include <cstring>

namespace {

constexpr const char* path_key = "korvan-text-renderer-path";
constexpr const char* editing_key = "korvan-text-renderer-editing";
constexpr guint focus_return_ms = 500;

// One run of editing. It belongs to its entry.
class Editing {
public:
  Editing(GtkWidget* entry, GtkCellRenderer* renderer, CellEdited edited)
      : entry_(entry), renderer_(share(renderer)), edited_(std::move(edited)) {
    on_first_focus_ = connect_signal(
        entry, "grab-focus", [this] { select_stem(); }, RunOrder::after_class_handler);
    handlers_ += connect_signal(entry, "editing-done", [this] { finish(); });
    handlers_ += connect_signal(entry, "populate-popup", [this](GtkMenu* menu) { follow(menu); });
    handlers_ += connect_signal(entry, "focus-out-event", [this] {
      if (!menu_open_)
        leave();
      return false;
    });
  }

private:
  void select_stem() {
    on_first_focus_.disconnect();
    const char* text = gtk_entry_get_text(GTK_ENTRY(entry_));
    if (const char* dot = std::strrchr(text, '.'); dot && dot != text)
      gtk_editable_select_region(GTK_EDITABLE(entry_), 0, int(g_utf8_pointer_to_offset(text, dot)));
  }

  // The entry's own menu takes the focus away, and gives it back a little after it has closed.
  void follow(GtkMenu* menu) {
    focus_timer_.stop();
    menu_open_ = true;
    handlers_ += connect_signal(menu, "unmap", [this] {
      menu_open_ = false;
      if (!focus_timer_.active())
        focus_timer_.start_timeout(
            focus_return_ms, [this] { leave_unless_focused(); }, G_PRIORITY_LOW);
    });
  }

  void leave_unless_focused() {
    if (!vyo_compat_widget_has_focus(entry_))
      leave();
  }

  void leave() {
    const Ref<GtkCellEditable> entry = share(GTK_CELL_EDITABLE(entry_));
    gtk_cell_editable_editing_done(entry);
    gtk_cell_editable_remove_widget(entry);
  }

  void finish() {
    const bool cancelled = vyo_compat_entry_get_editing_canceled(GTK_ENTRY(entry_));
    handlers_.clear();
    focus_timer_.stop();
    gtk_cell_renderer_stop_editing(renderer_, cancelled);
    if (!cancelled)
      edited_(attached_data<char>(entry_, path_key), gtk_entry_get_text(GTK_ENTRY(entry_)));
  }

  GtkWidget* entry_;
  Ref<GtkCellRenderer> renderer_;
  CellEdited edited_;
  bool menu_open_ = false;
  Source focus_timer_;
  Connection on_first_focus_;
  Connections handlers_;
};

} // namespace

GtkCellEditable* cell_entry_new(GtkCellRenderer* renderer, const char* path, const char* text,
                                CellEdited edited) {
  auto* entry =
      new_object<GtkWidget>(GTK_TYPE_ENTRY, "has-frame", FALSE, "text", text, "visible", TRUE,
                            "xalign", vyo_compat_cell_renderer_get_xalign(renderer));
  gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
  g_object_set_data_full(G_OBJECT(entry), path_key, g_strdup(path), g_free);
  attach_data(entry, editing_key, std::make_unique<Editing>(entry, renderer, std::move(edited)));
  return GTK_CELL_EDITABLE(entry);
}
