// The type, its interfaces and its life.
#include "model-and-views/views/renderers/korvan-icon-renderer.h"
#include "model-and-views/views/renderers/korvan-meta-renderer.h"
#include "model-and-views/views/standard-view/state.h"
#include "widgets/vyo-binding.h"

using State = KorvanStandardView::State;

namespace {

void fill_navigator(KorvanNavigatorIface* slots) {
  slots->get_current_directory = method<&State::current_directory>;
  slots->set_current_directory = method<&State::set_current_directory>;
}

void fill_component(KorvanComponentIface* slots) {
  slots->get_selected_files = method<&State::get_selected_files>;
  slots->set_selected_files = method<&State::set_selected_files>;
  slots->get_ui_manager = method<&State::get_ui_manager>;
  slots->set_ui_manager = method<&State::set_ui_manager>;
}

// The slots for getters and setters lead to the same State functions that serve the properties of
// those names, so both ways in behave alike.
void fill_view(KorvanViewIface* slots) {
  slots->get_loading = method<&State::get_loading>;
  slots->get_statusbar_text = method<&State::get_statusbar_text>;
  slots->get_show_hidden = method<&State::get_show_hidden>;
  slots->set_show_hidden = method<&State::set_show_hidden>;
  slots->get_zoom_level = method<&State::get_zoom_level>;
  slots->set_zoom_level = method<&State::set_zoom_level>;
  slots->reset_zoom_level = method<&State::reset_zoom_level>;
  slots->reload = method<&State::reload>;
  slots->get_visible_range = method<&State::get_visible_range>;
  slots->scroll_to_file = method<&State::scroll_to_file>;
}

} // namespace

void State::class_init(Class* klass) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->realize = method<&State::realize>;
  widget_class->unrealize = method<&State::unrealize>;
  widget_class->grab_focus = method<&State::grab_focus>;
  widget_class->expose_event = method<&State::expose>;
  // Empty defaults let set_ui_manager() call both slots without a test, even when a subclass has
  // no menus of its own to merge.
  klass->connect_ui_manager = [](KorvanStandardView*, GtkUIManager*) {};
  klass->disconnect_ui_manager = klass->connect_ui_manager;
  add_key_signals(klass);

  install_properties<State>(
      klass, {
                 {"current-directory", &State::current_directory, &State::set_current_directory},
                 {g_param_spec_boolean("loading", nullptr, nullptr, false, param_readwrite),
                  &State::loading, &State::set_loading},
                 {"selected-files", &State::get_selected_files, &State::set_selected_files},
                 {"show-hidden", &State::get_show_hidden, &State::set_show_hidden},
                 {"statusbar-text", &State::get_statusbar_text, nullptr},
                 {"ui-manager", &State::ui_manager, &State::set_ui_manager},
                 {"zoom-level", &State::get_zoom_level, &State::set_zoom_level},
                 {"view-flags", &State::view_flags, &State::set_view_flags},
             });
}

// Runs before the subclass has added its item widget, so child() is still null here. Whatever
// needs that widget belongs in constructed().
State::State(KorvanStandardView* view) : StateOf(view) {
  self->preferences = preferences;
  self->model = model;
  // A plain pointer into this State, good only for as long as the State lives.
  self->actions = &actions;

  // Given null, GTK makes a new adjustment. The scrolled window needs both before it can take a
  // child.
  gtk_scrolled_window_set_hadjustment(self, nullptr);
  gtk_scrolled_window_set_vadjustment(self, nullptr);
  gtk_scrolled_window_set_policy(self, GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(self, GTK_SHADOW_IN);

  add_actions();
  connect_model();
  create_renderers();
}

// New renderers carry a floating reference. sink() claims it, so they stay alive independently of
// the item widget that uses them.
void State::create_renderers() {
  self->icon_renderer = icon_renderer = sink(korvan_icon_renderer_new());
  self->name_renderer = name_renderer = sink(korvan_meta_renderer_new(KorvanMetaMode::name));
  self->meta_renderer = meta_renderer = sink(korvan_meta_renderer_new(KorvanMetaMode::meta));
  vyo_binding_new(preferences, "misc-single-click", name_renderer, "follow-prelit");
  apply_view_flags();
}

// By now the subclass has added its item widget.
void State::constructed() {
  set_zoom_level(get_property<KorvanZoomLevel>(preferences, items().zoom_level_property_name));
  // The item widget gets the model only now, after the constructor has run connect_model(). GLib
  // calls handlers in the order they were connected, and Selection has to hear of a row before the
  // item widget does.
  g_object_set(child(), "model", model.get(), nullptr);
  vyo_binding_new(preferences, "misc-single-click", child(), "single-click");
  vyo_binding_new(preferences, "misc-single-click-timeout", child(), "single-click-timeout");
  remember_sorting();
  connect_input();
  drag_source.attach(child());
  drop_target.attach(child());
}

// The order matters. Closing the selection first keeps the later steps from reading rows out of an
// item widget that is on its way out. The handlers, the status bar source and the pending popup
// hold `this`, so they are stopped here too. set_ui_manager(nullptr) then takes the menus out
// while the manager is still referenced.
void State::dispose() {
  disposed = true;
  selection.close();
  handlers.clear();
  actions.disconnect();
  on_loading.disconnect();
  statusbar_notification.stop();
  pending_popup.cancel();
  drop_target.detach();
  set_ui_manager(nullptr);
  korvan_list_model_set_view(model, nullptr);
}

void State::realize() {
  parent_class<GtkWidgetClass>()->realize(widget());

  // The clipboard belongs to a display and the icon factory to a screen's icon theme, and a
  // realized widget is sure to have both. Since unrealize() drops them, a view that is realized
  // again on another screen picks up the right ones.
  clipboard = korvan_clipboard_manager_get_for_display(gtk_widget_get_display(widget()));
  screen_handlers += connect_signal(clipboard, "changed", [this] { selection.changed(); });
  // The clipboard may have changed while nobody listened, so the selection is read afresh and its
  // callback runs.
  selection.changed();

  icon_factory = korvan_icon_factory_get_for_icon_theme(
      gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget())));
  // The constructor applied the flags when there was no icon factory yet.
  apply_view_flags();
  screen_handlers += connect_signal(icon_factory, "notify::show-thumbnails",
                                    [this] { follow_shared_thumbnails(); });
}

// Takes realize() back in reverse: the handlers go before the objects they are connected to, and
// the parent class comes last.
void State::unrealize() {
  screen_handlers.clear();
  clipboard.reset();
  icon_factory.reset();
  parent_class<GtkWidgetClass>()->unrealize(widget());
}

// The scrolled window is only a frame, so the focus goes to the item widget if there is one.
void State::grab_focus() const {
  if (child())
    gtk_widget_grab_focus(child());
}

bool State::expose(GdkEventExpose* event) const {
  const bool handled = parent_class<GtkWidgetClass>()->expose_event(widget(), event);
  // Comes after the parent has painted, which would otherwise cover the highlight.
  drop_target.draw_highlight();
  return handled;
}

// The static is set up on the first call and registers the type just once. The type is abstract:
// only subclasses, which bring the item widget and the functions behind items(), can be
// instantiated.
GType korvan_standard_view_get_type() {
  static const GType type =
      register_type<KorvanStandardView>("KorvanStandardView", GTK_TYPE_SCROLLED_WINDOW,
                                        {{korvan_navigator_get_type(), fill_navigator},
                                         {korvan_component_get_type(), fill_component},
                                         {korvan_view_get_type(), fill_view}},
                                        G_TYPE_FLAG_ABSTRACT);
  return type;
}

// Reads the selection at once, unless a batch is under way. Then it is only marked as stale and
// read at the end.
void korvan_standard_view_selection_changed(KorvanStandardView* view) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  view->state->selection.changed();
}

void korvan_standard_view_select_only(KorvanStandardView* view, GtkTreePath* path) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  view->state->selection.select_only(path);
}

// The name can be edited only while place_cursor() runs, so that call has to start the editing
// itself. The former mode returns right after it, and a later click on a name starts no editing.
void korvan_standard_view_with_editable_name(KorvanStandardView* view,
                                             const std::function<void()>& place_cursor) {
  g_return_if_fail(KORVAN_IS_STANDARD_VIEW(view));
  const GtkCellRendererMode mode = vyo_compat_cell_renderer_get_mode(view->name_renderer);
  vyo_compat_cell_renderer_set_mode(view->name_renderer, GTK_CELL_RENDERER_MODE_EDITABLE);
  place_cursor();
  vyo_compat_cell_renderer_set_mode(view->name_renderer, mode);
}

// Hands back the object it was given, so a caller can return the result directly.
AtkObject* korvan_standard_view_describe(AtkObject* accessible, const char* name,
                                         const char* description) {
  atk_object_set_description(accessible, description);
  atk_object_set_name(accessible, name);
  atk_object_set_role(accessible, ATK_ROLE_DIRECTORY_PANE);
  return accessible;
}
