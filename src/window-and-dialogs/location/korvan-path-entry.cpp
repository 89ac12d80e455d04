#include "window-and-dialogs/location/korvan-path-entry.h"

#include "base/kit.h"
#include "model-and-views/application/file-drop.h"
#include "model-and-views/model/korvan-preferences.h"
#include "widgets/kit/pointer.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/location/path-completion.h"
#include "window-and-dialogs/location/path-entry-icon.h"
#include "window-and-dialogs/location/path-text.h"
#include "window-and-dialogs/location/places.h"
#include "window-and-dialogs/location/typed-path.h"

namespace {

constexpr guint left_button = 1;

guint popup_folder_menu_signal;

struct Span {
  int start = 0;
  int end = 0;
};

} // namespace

struct KorvanPathEntry::State : StateOf<KorvanPathEntry> {
  // Who is changing the text.
  enum class Writer { user, program, completion };

  explicit State(KorvanPathEntry* entry) : StateOf(entry) {
    on_signal(self, "changed", [this] { text_changed(); });
    on_signal(self, "insert-text", [this] { queue_completion(); });
    for (const char* signal : {"notify::cursor-position", "notify::selection-bound"})
      on_signal(self, signal, [this] { settle_completion(); });
    // Ahead of the popup's handler, which would move the focus on.
    on_signal(self, "key-press-event", [this](GdkEventKey* key) { return key_press(key); });
    completion.emplace(self, [this](const std::string& name) { replace_last_component(name); });
  }

  static void class_init(Class* klass) {
    GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
    widget_class->realize = method<&State::realize>;
    widget_class->size_request = method<&State::size_request>;
    widget_class->focus = method<&State::focus>;
    widget_class->button_press_event = method<&State::button_press>;
    widget_class->button_release_event = method<&State::button_release>;
    widget_class->motion_notify_event = method<&State::motion>;
    widget_class->drag_data_get = method<&State::drag_data_get>;
    klass->activate = method<&State::activate>;

    install_properties<State>(klass,
                              {{g_param_spec_object("current-file", "current-file", "current-file",
                                                    korvan_file_get_type(), param_readwrite),
                                &State::current_file, &State::show_file}});
    gtk_widget_class_install_style_property(widget_class,
                                            g_param_spec_int("icon-size", _("Icon size"),
                                                             _("The icon size for the path entry"),
                                                             1, G_MAXINT, 16, param_readable));
    declare_signals(klass);
  }

  static void declare_signals(Class* klass) {
    const GType type = G_TYPE_FROM_CLASS(klass);
    new_action_signal<&State::delete_slash_word>(type, "delete-slash-word");
    new_action_signal<&State::delete_atom>(type, "delete-atom");
    new_action_signal<&State::delete_line_to>(type, "delete-line-to");
    popup_folder_menu_signal = new_signal(type, "popup-folder-menu");

    GtkBindingSet* keys = gtk_binding_set_by_class(klass);
    gtk_binding_entry_add_signal(keys, GDK_w, GDK_CONTROL_MASK, "delete-slash-word", 0);
    gtk_binding_entry_add_signal(keys, GDK_BackSpace, {}, "delete-atom", 0);
    gtk_binding_entry_add_signal(keys, GDK_u, GDK_CONTROL_MASK, "delete-line-to", 0);
  }

  void dispose() {
    completion_idle.stop();
    on_file_changed.disconnect();
    completion->detach();
  }

  GtkWidget* widget() const { return as<GtkWidget>(); }
  GtkEditable* editable() const { return as<GtkEditable>(); }
  const char* text() const { return gtk_entry_get_text(self); }
  int length() const { return gtk_entry_get_text_length(self); }
  void move_to_end() const { gtk_editable_set_position(editable(), -1); }

  Span selection() const {
    Span span;
    gtk_editable_get_selection_bounds(editable(), &span.start, &span.end);
    return span;
  }

  [[nodiscard]] auto written_by(Writer author) {
    return ScopeExit([this, before = std::exchange(writer, author)] { writer = before; });
  }

  void show_file(KorvanFile* file) {
    const Ref<KorvanFile> hold = share(file);
    const auto scope = written_by(Writer::program);
    completion_idle.stop();
    completion->offer_nothing();
    gtk_entry_set_text(self, text_for_file(file).c_str());
    move_to_end();
    // The same text may name another file than before.
    parse();
  }

  void text_changed() {
    if (writer != Writer::user)
      return;
    parse();
    completion->offer(last_component(text()));
  }

  void parse() {
    const TypedPath typed = parse_typed_path(text());
    completion->set_folder(typed.folder);
    const bool is_other_file = typed.file != current_file;
    current_file = typed.file;
    named_path = current_file ? share(korvan_file_get_path(current_file)) : nullptr;
    update_icon();
    if (!is_other_file)
      return;
    on_file_changed = current_file
                          ? connect_signal(current_file, "changed", [this] { file_changed(); })
                          : Connection();
    notify("current-file");
  }

  // Half a name is often a whole file's, whose changes must not get in the way of the typing.
  void file_changed() {
    if (gtk_widget_is_focus(widget()) &&
        korvan_vfs_path_equal(named_path, korvan_file_get_path(current_file)))
      update_icon();
    else
      show_file(current_file);
  }

  void update_icon() const {
    if (vyo_compat_widget_get_realized(widget()))
      icon.show(current_file ? current_file.get() : completion->folder());
  }

  void queue_completion() {
    if (writer == Writer::user && !completion_idle.active())
      completion_idle.start_idle(G_PRIORITY_HIGH, [this] { suggest(); });
  }

  // Whether there was anything to add. The result is not parsed yet.
  bool complete() {
    const std::string_view typed = last_component(text());
    if (typed.empty())
      return false;
    const std::string name = completion->longest_completion(typed, current_file);
    if (name.size() <= typed.size())
      return false;
    const auto scope = written_by(Writer::completion);
    int position = length();
    gtk_editable_insert_text(editable(), name.c_str() + typed.size(), -1, &position);
    return true;
  }

  // The addition is selected, so that typing on replaces it.
  void suggest() {
    const int typed_length = length();
    if (!complete())
      return;
    gtk_editable_select_region(editable(), typed_length, -1);
    has_suggestion = true;
  }

  void settle_completion() {
    if (std::exchange(has_suggestion, false))
      text_changed();
  }

  void complete_by_tab() {
    if (!has_suggestion && gtk_editable_get_position(editable()) == length())
      complete();
    move_to_end();
    g_signal_emit_by_name(self, "changed");
  }

  void replace_last_component(const std::string& name) {
    std::string whole = text();
    whole.resize(whole.size() - last_component(whole).size());
    gtk_entry_set_text(self, (whole + name).c_str());
    completion_idle.stop();
    move_to_end();
  }

  bool key_press(GdkEventKey* key) {
    if (key->keyval != GDK_Tab || key->state & GDK_CONTROL_MASK)
      return false;
    complete_by_tab();
    return true;
  }

  bool focus(GtkDirectionType direction) {
    GdkModifierType modifiers{};
    gtk_get_current_event_state(&modifiers);
    if (direction != GTK_DIR_TAB_FORWARD || !vyo_compat_widget_has_focus(widget()) ||
        modifiers & GDK_CONTROL_MASK)
      return parent_class<GtkWidgetClass>()->focus(widget(), direction);
    complete_by_tab();
    return true;
  }

  void activate() const {
    if (has_suggestion)
      move_to_end();
    parent_class<GtkEntryClass>()->activate(self);
  }

  bool delete_from(int start) const {
    gtk_editable_delete_text(editable(), start, selection().end);
    return true;
  }

  bool delete_line_to() const { return delete_from(0); }
  bool delete_slash_word() const { return delete_from(component_start(text(), selection().start)); }

  bool delete_atom() const {
    const auto [start, end] = selection();
    if (start != end || start == 0)
      return delete_from(start);
    if (*g_utf8_offset_to_pointer(text(), start - 1) == '/' &&
        korvan_preferences_get_value("rox-backspace"))
      return delete_slash_word();
    return delete_from(start - 1);
  }

  void realize() const {
    parent_class<GtkWidgetClass>()->realize(widget());
    update_icon();
  }

  void size_request(GtkRequisition* size) const {
    parent_class<GtkWidgetClass>()->size_request(widget(), size);
    icon.make_room(size);
  }

  bool button_press(GdkEventButton* event) {
    const bool is_single = event->type == GDK_BUTTON_PRESS;
    const bool with_control = event->state & GDK_CONTROL_MASK;
    const bool on_icon = icon.has_window(event->window);
    if (is_single && on_icon && !with_control &&
        (event->button == left_button || event->button == menu_button)) {
      icon.press(event);
      return true;
    }
    const bool handled = parent_class<GtkWidgetClass>()->button_press_event(widget(), event);
    if (is_single && with_control && event->button == left_button)
      open_ancestor(on_icon ? 0 : gtk_editable_get_position(editable()));
    return handled;
  }

  void open_ancestor(int position) {
    if (const OptionalText ancestor = ancestor_at(text(), position)) {
      const auto scope = written_by(Writer::program);
      gtk_entry_set_text(self, ancestor->c_str());
      parse();
      gtk_widget_activate(widget());
    }
  }

  bool button_release(GdkEventButton* event) {
    icon.release();
    if (icon.has_window(event->window) && event->button == menu_button &&
        !(event->state & GDK_CONTROL_MASK)) {
      emit(self, popup_folder_menu_signal);
      return true;
    }
    return parent_class<GtkWidgetClass>()->button_release_event(widget(), event);
  }

  bool motion(GdkEventMotion* event) {
    return icon.motion(event, current_file) ||
           parent_class<GtkWidgetClass>()->motion_notify_event(widget(), event);
  }

  // Selected text can be dragged away too.
  void drag_data_get(GdkDragContext* context, GtkSelectionData* data, guint info,
                     guint time) const {
    if (gtk_selection_data_get_target(data) != gdk_atom_intern_static_string(uri_list_target))
      parent_class<GtkWidgetClass>()->drag_data_get(widget(), context, data, info, time);
    else if (current_file)
      set_dragged_file(data, current_file);
  }

  Ref<KorvanFile> current_file;
  // Where the file was when the text named it.
  Ref<KorvanVfsPath> named_path;
  Connection on_file_changed;
  Writer writer = Writer::user;
  PathEntryIcon icon{self};
  std::optional<PathCompletion> completion;
  Source completion_idle;
  bool has_suggestion = false;
};

GType korvan_path_entry_get_type() {
  static const GType type = register_type<KorvanPathEntry>("KorvanPathEntry", GTK_TYPE_ENTRY);
  return type;
}

GtkWidget* korvan_path_entry_new() {
  return new_object<GtkWidget>(korvan_path_entry_get_type());
}

KorvanFile* korvan_path_entry_get_current_file(KorvanPathEntry* entry) {
  g_return_val_if_fail(KORVAN_IS_PATH_ENTRY(entry), nullptr);
  return entry->state->current_file;
}

void korvan_path_entry_set_current_file(KorvanPathEntry* entry, KorvanFile* file) {
  g_return_if_fail(KORVAN_IS_PATH_ENTRY(entry));
  g_return_if_fail(file == nullptr || KORVAN_IS_FILE(file));
  entry->state->show_file(file);
}

void korvan_path_entry_start_typing(KorvanPathEntry* entry, const char* text) {
  g_return_if_fail(KORVAN_IS_PATH_ENTRY(entry));
  gtk_widget_grab_focus(GTK_WIDGET(entry));
  gtk_entry_set_text(entry, text);
  entry->state->move_to_end();
}
