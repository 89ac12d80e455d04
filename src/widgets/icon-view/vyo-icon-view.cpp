// The type, its signals and its windows.
#include "widgets/icon-view/state.h"
#include "widgets/kit/child-window.h"

using namespace icon_view;
using State = VyoIconView::State;

namespace {

// G_SIGNAL_ACTION lets outside code, key bindings above all, emit these by name. G_SIGNAL_RUN_LAST
// puts the class's own method after handlers connected in the ordinary way. The cast turns the
// combined flags back into the enum type.
constexpr auto action_signal = GSignalFlags(G_SIGNAL_RUN_LAST | G_SIGNAL_ACTION);
// The bin window covers the content, so it is the one that needs to ask for exposures, pointer and
// keys. realize adds these to the events requested for the widget.
constexpr GdkEventMask bin_window_events =
    GDK_EXPOSURE_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
    GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_SCROLL_MASK;

// Ids of the signals that this file emits itself, 0 until declare_signals runs with the class
// initialization, and so filled before the first instance exists. The action signals need no id
// here.
struct {
  guint item_activated;
  guint selection_changed;
} signals;

void declare_signals(VyoIconView::Class* klass) {
  // The slot comes by reference because its address within the class gives the offset; a copy
  // would lie outside the class.
  const auto declare = [klass](const char* name, const auto& slot, GSignalFlags flags, GType result,
                               auto... parameters) {
    // The three null pointers are the accumulator, its data and the marshaller. Without an
    // accumulator, the last handler to run decides the result of a boolean signal. The count
    // follows from the pack: "move-cursor" passes two types, "select-all" none. GType{} gives each
    // variadic argument the width that GObject reads.
    return g_signal_new(name, G_TYPE_FROM_CLASS(klass), flags, slot_offset(klass, &slot), nullptr,
                        nullptr, nullptr, result, sizeof...(parameters), GType{parameters}...);
  };

  signals.item_activated = declare("item-activated", klass->item_activated, G_SIGNAL_RUN_LAST,
                                   G_TYPE_NONE, GTK_TYPE_TREE_PATH);
  // Runs the class slot before connected handlers, while "item-activated" runs it after them.
  // class_init fills neither slot, so both are left for subclasses.
  signals.selection_changed =
      declare("selection-changed", klass->selection_changed, G_SIGNAL_RUN_FIRST, G_TYPE_NONE);
  // The toolkit finds this signal through the id in the widget class. It is how a scrolled window
  // hands over its adjustments, and with an id of 0 the widget would not count as scrollable.
  GTK_WIDGET_CLASS(klass)->set_scroll_adjustments_signal =
      declare("set-scroll-adjustments", klass->set_scroll_adjustments, G_SIGNAL_RUN_LAST,
              G_TYPE_NONE, GTK_TYPE_ADJUSTMENT, GTK_TYPE_ADJUSTMENT);
  declare("select-all", klass->select_all, action_signal, G_TYPE_NONE);
  declare("unselect-all", klass->unselect_all, action_signal, G_TYPE_NONE);
  declare("select-cursor-item", klass->select_cursor_item, action_signal, G_TYPE_NONE);
  declare("toggle-cursor-item", klass->toggle_cursor_item, action_signal, G_TYPE_NONE);
  declare("move-cursor", klass->move_cursor, action_signal, G_TYPE_BOOLEAN, GTK_TYPE_MOVEMENT_STEP,
          G_TYPE_INT);
  declare("activate-cursor-item", klass->activate_cursor_item, action_signal, G_TYPE_BOOLEAN);
  declare("start-interactive-search", klass->start_interactive_search, action_signal,
          G_TYPE_BOOLEAN);
}

// Each slot set here replaces the inherited one, so a method that needs the parent's behavior has
// to call it. unrealize and style_set do; realize does the whole job itself.
void override_widget(GtkWidgetClass* widget_class) {
  widget_class->realize = method<&State::realize>;
  widget_class->unrealize = method<&State::unrealize>;
  vyo_compat_widget_class_set_size_request(widget_class, method<&State::size_request>);
  widget_class->size_allocate = method<&State::size_allocate>;
  widget_class->style_set = method<&State::style_set>;
  widget_class->expose_event = method<&State::expose>;
  widget_class->motion_notify_event = method<&State::motion_notify>;
  widget_class->button_press_event = method<&State::button_press>;
  widget_class->button_release_event = method<&State::button_release>;
  widget_class->scroll_event = method<&State::scroll_wheel>;
  widget_class->key_press_event = method<&State::key_press>;
  widget_class->focus_out_event = method<&State::focus_out>;
  widget_class->leave_notify_event = method<&State::leave_notify>;
  DragAndDrop::class_init(widget_class);
}

// Takes the base color for the widget's current state. The style must be attached first, since
// attaching is what allocates the pixel values of its colors.
void use_base_color(GtkWidget* widget, GdkWindow* window) {
  const GtkStyle* style = vyo_compat_widget_get_style(widget);
  gdk_window_set_background(window, &style->base[vyo_compat_widget_get_state(widget)]);
}

} // namespace

State::State(VyoIconView* instance) : StateOf(instance) {
  // Keeps the toolkit from painting a background of its own over which the view would draw again.
  gtk_widget_set_app_paintable(widget(), true);
  vyo_compat_widget_set_can_focus(widget(), true);
  set_scroll_adjustments(nullptr, nullptr);
}

void State::class_init(Class* klass) {
  override_widget(GTK_WIDGET_CLASS(klass));
  klass->remove = method<&State::remove>;
  klass->forall = method<&State::forall>;

  klass->set_scroll_adjustments = method<&State::set_scroll_adjustments>;
  klass->select_all = method<&State::select_all>;
  klass->unselect_all = method<&State::unselect_all>;
  klass->select_cursor_item = method<&State::select_cursor_item>;
  klass->toggle_cursor_item = method<&State::toggle_cursor_item>;
  klass->move_cursor = method<&State::move_cursor>;
  klass->activate_cursor_item = method<&State::activate_cursor_item>;
  // The method belongs to the Search inside the State, so it is reached by a lambda. Having no
  // capture, that converts to the plain function pointer of the slot.
  klass->start_interactive_search = [](VyoIconView* view) -> gboolean {
    return view->state->search.start(true);
  };

  install_class_properties(klass);
  declare_signals(klass);
  add_key_bindings(klass);
}

// GObject may dispose an object more than once, so every step has to bear repeating. Search,
// rubber band and drag end first, while the rows they refer to still have their model.
void State::dispose() {
  search.reset();
  rubber_band.stop();
  drag_and_drop.leave();
  set_model(nullptr);
}

void State::realize() {
  // The parent's realize isn't called, so the flag has to be set here.
  vyo_compat_widget_set_realized(widget(), true);
  GdkWindow* window =
      new_child_window(widget(), gtk_widget_get_parent_window(widget()),
                       vyo_compat_widget_get_allocation(widget()), GDK_VISIBILITY_NOTIFY_MASK);
  vyo_compat_widget_set_window(widget(), window);
  const auto [width, height] = bin_window_size();
  bin_window =
      new_child_window(widget(), window, {-horizontal.value(), -vertical.value(), width, height},
                       gtk_widget_get_events(widget()) | bin_window_events);

  // Must follow setting the widget's window, which the style is attached to, and precede the two
  // calls that read its colors.
  gtk_widget_style_attach(widget());
  use_base_color(widget(), window);
  use_base_color(widget(), bin_window);
  // Makes the editing widget a child of the bin window, so that it scrolls along with its cell.
  if (editor.widget())
    gtk_widget_set_parent_window(editor.widget(), bin_window);
  // Only the inner window is shown here. The outer one appears when the widget is mapped, and
  // until then neither is visible.
  gdk_window_show(bin_window);
}

// Edit, rubber band and drag end first, while the bin window that they work in still exists.
void State::unrealize() {
  editor.cancel();
  rubber_band.stop();
  drag_and_drop.leave();
  // The user data is how the toolkit finds the widget for an event, so it is cleared before the
  // window goes.
  gdk_window_set_user_data(bin_window, nullptr);
  // The field becomes null before the window is destroyed, so code that runs meanwhile already
  // sees the view as unrealized.
  gdk_window_destroy(std::exchange(bin_window, nullptr));
  // Comes last, because it destroys the widget's own window and resets the realized flag. It knows
  // nothing of the bin window.
  parent_class<GtkWidgetClass>()->unrealize(widget());
}

void State::style_set(GtkStyle* previous) {
  parent_class<GtkWidgetClass>()->style_set(widget(), previous);
  // Styles are also set before the widget is realized, when there is no window to color; realize
  // catches up on that.
  if (bin_window)
    use_base_color(widget(), bin_window);
}

// The only child is the widget of a running edit. Other widgets are ignored.
void State::remove(GtkWidget* child) {
  if (child == editor.widget())
    editor.release();
}

// The editing widget is reported whether or not internal children are asked for. Without an edit,
// the container has no children to visit.
void State::forall(bool, GtkCallback callback, gpointer data) const {
  if (editor.widget())
    callback(editor.widget(), data);
}

void State::emit_item_activated(int item) const {
  // The path is a temporary that lives until the emission ends, so a handler that wants to keep it
  // has to copy it.
  emit(self, signals.item_activated, row_path(item));
}

void State::emit_selection_changed() const {
  emit(self, signals.selection_changed);
}

int State::style_number(const char* property) const {
  // Stays 0 if the style has no such property. The property must be an int, as the toolkit writes
  // through the pointer without knowing its type.
  int number = 0;
  gtk_widget_style_get(widget(), property, &number, nullptr);
  return number;
}

GType vyo_icon_view_get_type() {
  // The static local registers the type on the first call only; later calls return the same id.
  static const GType type = register_type<VyoIconView>(
      "VyoIconView", GTK_TYPE_CONTAINER, {{GTK_TYPE_CELL_LAYOUT, State::cell_layout_init}});
  return type;
}

GtkWidget* vyo_icon_view_new() {
  return new_object<GtkWidget>(vyo_icon_view_get_type());
}

GtkWidget* vyo_icon_view_new_with_model(GtkTreeModel* model) {
  g_return_val_if_fail(model == nullptr || GTK_IS_TREE_MODEL(model), nullptr);
  return new_object<GtkWidget>(vyo_icon_view_get_type(), "model", model);
}

void vyo_icon_view_item_activated(VyoIconView* icon_view, GtkTreePath* path) {
  g_return_if_fail(VYO_IS_ICON_VIEW(icon_view));
  // An empty path names no row and is refused. Otherwise the path goes to the handlers as given,
  // without a look at the model.
  g_return_if_fail(gtk_tree_path_get_depth(path) > 0);
  emit(icon_view, signals.item_activated, path);
}
