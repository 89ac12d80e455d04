#include "window-and-dialogs/location/korvan-location-button.h"

#include "base/kit.h"
#include "model-and-views/application/file-drop.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/watched-file.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/pointer.h"
#include "window-and-dialogs/location/places.h"

#include <algorithm>

namespace {

guint clicked_signal;
guint context_menu_signal;
guint gone_signal;

// A button keeps its width when its name turns bold.
void request_room_for_bold(GtkWidget* label, GtkRequisition* size) {
  *size = {};
  const Ref<PangoLayout> layout =
      adopt(gtk_widget_create_pango_layout(label, gtk_label_get_text(GTK_LABEL(label))));
  for (PangoAttrList* attributes :
       {static_cast<PangoAttrList*>(nullptr), korvan_pango_attr_list_bold()}) {
    GtkRequisition text;
    pango_layout_set_attributes(layout, attributes);
    pango_layout_get_pixel_size(layout, &text.width, &text.height);
    *size = {std::max(size->width, text.width), std::max(size->height, text.height)};
  }
}

} // namespace

struct KorvanLocationButton::State : StateOf<KorvanLocationButton> {
  explicit State(KorvanLocationButton* button) : StateOf(button) {
    GtkWidget* content = hbox(2);
    gtk_box_pack_start(GTK_BOX(content), image, true, false, 0);
    pack(content, {expanding(label_holder)});
    on_signal(label_holder, "size-request",
              [this](GtkRequisition* size) { request_room_for_bold(label, size); });

    gtk_widget_set_can_focus(toggle, false);
    gtk_container_add(as<GtkContainer>(), containing(toggle, content));
    on_toggle_clicked = connect_signal(toggle, "clicked", [this] { toggle_clicked(); });
    on_signal(toggle, "button-press-event", [this](GdkEventButton* event) { return press(event); });
    on_signal(toggle, "button-release-event",
              [this](GdkEventButton* event) { return release(event); });
    set_up_drags();
  }

  static void class_init(Class* klass) {
    GTK_WIDGET_CLASS(klass)->style_set = method<&State::style_set>;
    install_properties<State>(
        klass,
        {
            {g_param_spec_boolean("active", "active", "active", false, param_readwrite),
             &State::is_active, &State::set_active},
            {g_param_spec_object("file", "file", "file", korvan_file_get_type(), param_readwrite),
             &State::file, &State::set_file},
        });
    const GType type = G_TYPE_FROM_CLASS(klass);
    clicked_signal = new_signal(type, "clicked");
    context_menu_signal = new_signal(type, "context-menu", GDK_TYPE_EVENT);
    gone_signal = new_signal(type, "gone");
  }

  void set_up_drags() {
    const GtkTargetEntry target = target_entry(uri_list_target, 0);
    gtk_drag_source_set(toggle, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_LINK);
    on_signal(toggle, "drag-data-get", [this](GdkDragContext*, GtkSelectionData* data) {
      if (file)
        set_dragged_file(data, file);
    });

    gtk_drag_dest_set(toggle, GTK_DEST_DEFAULT_MOTION | GTK_DEST_DEFAULT_HIGHLIGHT, &target, 1,
                      file_drag_actions);
    on_signal(toggle, "drag-motion", [this](GdkDragContext* context, int, int, guint time) {
      return drag_motion(context, time);
    });
    on_signal(toggle, "drag-drop", [this](GdkDragContext* context, int, int, guint time) {
      return drop.drop(toggle, context, time);
    });
    on_signal(toggle, "drag-data-received",
              [this](GdkDragContext* context, int, int, GtkSelectionData* data, guint, guint time) {
                receive(context, data, time);
              });
    on_signal(toggle, "drag-leave", [this] { drag_leave(); });
  }

  void dispose() {
    hover_timer.stop();
    set_file(nullptr);
  }

  void set_active(bool active) {
    is_active = active;
    const auto quiet = on_toggle_clicked.blocked();
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(toggle.get()), active);
    gtk_label_set_attributes(GTK_LABEL(label), active ? korvan_pango_attr_list_bold() : nullptr);
    notify("active");
  }

  void set_file(KorvanFile* folder) {
    if (file == folder)
      return;
    on_file.clear();
    file = WatchedFile(folder);
    if (folder) {
      on_file += connect_signal(folder, "changed", [this] { update(); });
      on_file += connect_signal(folder, "destroy", [this] { emit(self, gone_signal); });
    }
    update();
    notify("file");
  }

  void style_set(GtkStyle* previous) const {
    parent_class<GtkWidgetClass>()->style_set(as<GtkWidget>(), previous);
    update();
  }

  void update() const {
    if (!file)
      return;
    const bool is_root = korvan_file_is_root(file);
    gtk_label_set_text(GTK_LABEL(label), korvan_file_get_display_name(file));
    gtk_widget_set_visible(label_holder, !is_root || !korvan_file_is_local(file));

    const bool has_icon = is_root || korvan_file_is_home(file) || korvan_file_is_desktop(file);
    if (has_icon)
      gtk_image_set_from_pixbuf(
          GTK_IMAGE(image), file_icon_for(image, file, menu_icon_size(image), icon_state).get());
    gtk_widget_set_visible(image, has_icon);
    gtk_drag_source_set_icon_name(toggle, drag_icon_name().c_str());
  }

  std::string drag_icon_name() const {
    if (const char* custom = korvan_file_get_custom_icon(file))
      return custom;
    return korvan_file_get_icon_name(file, icon_state,
                                     gtk_icon_theme_get_for_screen(gtk_widget_get_screen(toggle)));
  }

  void toggle_clicked() {
    set_active(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(toggle.get())));
    emit(self, clicked_signal);
  }

  bool press(GdkEventButton* event) const {
    if (event->button == middle_button)
      gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(toggle.get()), true);
    if (event->button != menu_button)
      return false;
    emit(self, context_menu_signal, event);
    return true;
  }

  bool release(GdkEventButton* event) const {
    if (event->button == middle_button && file) {
      gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(toggle.get()), false);
      korvan_application_open_window(korvan_application_get().get(), file,
                                     gtk_widget_get_screen(toggle));
    }
    return false;
  }

  // A drag that lingers opens the folder.
  bool drag_motion(GdkDragContext* context, guint time) {
    if (!hover_timer.active())
      hover_timer.start_timeout(
          get_property<guint>(gtk_widget_get_settings(toggle), "gtk-menu-popdown-delay"),
          [this] { emit(self, clicked_signal); });

    DropVerdict verdict;
    if (drop.has_data())
      verdict = drop.judge(file, context);
    else
      drop.request(toggle, context, time);
    gdk_drag_status(context, verdict.suggested, time);
    set_highlighted(verdict.accepted != 0);
    return true;
  }

  void receive(GdkDragContext* context, GtkSelectionData* data, guint time) {
    if (!drop.receive(data))
      return;
    const Ref<KorvanLocationButton> hold = share(self);
    drop.finish(toggle, context, time, drop.judge(file, context));
    drag_leave();
  }

  void drag_leave() {
    set_highlighted(false);
    drop.reset();
    hover_timer.stop();
  }

  void set_highlighted(bool highlighted) {
    const auto wanted = highlighted ? KORVAN_FILE_ICON_STATE_DROP : KORVAN_FILE_ICON_STATE_DEFAULT;
    if (std::exchange(icon_state, wanted) != wanted)
      update();
  }

  Ref<GtkWidget> toggle = sink(gtk_toggle_button_new());
  GtkWidget* image = gtk_image_new();
  GtkWidget* label = shown(gtk_label_new(nullptr));
  GtkWidget* label_holder = containing(gtk_alignment_new(align_centre, align_centre, 1, 1), label);
  Connection on_toggle_clicked;
  bool is_active = false;

  WatchedFile file;
  Connections on_file;

  FileDrop drop;
  KorvanFileIconState icon_state = KORVAN_FILE_ICON_STATE_DEFAULT;
  Source hover_timer;
};

GType korvan_location_button_get_type() {
  static const GType type =
      register_type<KorvanLocationButton>("KorvanLocationButton", GTK_TYPE_ALIGNMENT);
  return type;
}

GtkWidget* korvan_location_button_new(KorvanFile* file) {
  return new_object<GtkWidget>(korvan_location_button_get_type(), "file", file);
}

KorvanFile* korvan_location_button_get_file(KorvanLocationButton* button) {
  g_return_val_if_fail(KORVAN_IS_LOCATION_BUTTON(button), nullptr);
  return button->state->file;
}

void korvan_location_button_set_active(KorvanLocationButton* button, bool active) {
  g_return_if_fail(KORVAN_IS_LOCATION_BUTTON(button));
  button->state->set_active(active);
}

void korvan_location_button_clicked(KorvanLocationButton* button) {
  g_return_if_fail(KORVAN_IS_LOCATION_BUTTON(button));
  emit(button, clicked_signal);
}
