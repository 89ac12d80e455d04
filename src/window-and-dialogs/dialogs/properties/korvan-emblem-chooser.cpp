/*
 * Shows a check button for each emblem of the icon theme and keeps the ticks and the file's emblem
 * list in step. Buttons exist only while the widget is realized, because the theme depends on the
 * screen, and they are rebuilt when the theme changes. A change of the file goes through
 * tick_buttons() to the buttons, and a click goes through store_ticks() to the file. The ticking
 * flag keeps the first path from setting off the second.
 */
#include "window-and-dialogs/dialogs/properties/korvan-emblem-chooser.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-compat.h"
#include "widgets/vyo-wrap-table.h"
#include "window-and-dialogs/dialogs/properties/followed-file.h"

#include <algorithm>

namespace {

constexpr int emblem_size = 48;
constexpr const char* emblem_key = "korvan-emblem";
constexpr std::string_view name_prefix = "emblem-";

// The emblems in this list are left out of the choice, and the rest is sorted without regard to
// case, since the theme gives them in no useful order.
Strings choosable_emblems(GtkIconTheme* theme) {
  Strings names;
  for (const char* name : OwnedList<char>(gtk_icon_theme_list_icons(theme, "Emblems")))
    names.emplace_back(name);
  for (const char* automatic :
       {KORVAN_FILE_EMBLEM_NAME_SYMBOLIC_LINK, KORVAN_FILE_EMBLEM_NAME_CANT_READ,
        KORVAN_FILE_EMBLEM_NAME_CANT_WRITE, KORVAN_FILE_EMBLEM_NAME_DESKTOP})
    std::erase(names, automatic);
  std::ranges::sort(names, [](const std::string& a, const std::string& b) {
    return g_ascii_strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

// The picture above its caption, or null when the icon does not load.
GtkWidget* emblem_face(GtkIconTheme* theme, const std::string& name) {
  const Owned<GtkIconInfo> info =
      own(gtk_icon_theme_lookup_icon(theme, name.c_str(), emblem_size, GtkIconLookupFlags(0)));
  const Ref<GdkPixbuf> picture =
      info ? adopt(gtk_icon_info_load_icon(info.get(), nullptr)) : nullptr;
  if (!picture)
    return nullptr;

  const char* caption = gtk_icon_info_get_display_name(info.get());
  // A theme need not name its icons for display; then "emblem-important" is shown as "important",
  // and a name without the prefix as it is.
  if (!caption)
    caption = name.c_str() + (name.starts_with(name_prefix) ? name_prefix.size() : 0);
  return vbox(2, {expanding(shown(gtk_image_new_from_pixbuf(picture))),
                  aligned_label(caption, align_centre)});
}

// Valid only for buttons made by add_button(), which attaches the name; there is no check for a
// missing one.
const std::string& emblem_of(GtkWidget* button) {
  return *attached_data<std::string>(button, emblem_key);
}

} // namespace

struct KorvanEmblemChooser::State : StateOf<KorvanEmblemChooser> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    GTK_WIDGET_CLASS(klass)->realize = method<&State::realize>;
    GTK_WIDGET_CLASS(klass)->unrealize = method<&State::unrealize>;
    install_properties<State>(klass, {{FollowedFile::property(), &State::file, &State::set_file}});
  }

  // Not earlier, since the scrolled window gets its adjustments from construction properties.
  void constructed() {
    gtk_scrolled_window_set_policy(self, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    table = with_border(shown(vyo_wrap_table_new(true)), 6);
    // The table cannot scroll by itself, so GTK wraps it in a viewport. That viewport is the child
    // whose shadow is removed next.
    gtk_scrolled_window_add_with_viewport(self, table);
    gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(as<GtkBin>())), GTK_SHADOW_NONE);
  }

  void dispose() { file.release(); }

  void set_file(KorvanFile* wanted) {
    file.follow(wanted, [this] { tick_buttons(); });
  }

  // The parent class goes first, as it creates the window that the children need. Only now is the
  // widget sure to have its final screen, and with it a theme.
  void realize() {
    parent_class<GtkWidgetClass>()->realize(as<GtkWidget>());
    GtkIconTheme* theme = gtk_icon_theme_get_for_screen(gtk_widget_get_screen(as<GtkWidget>()));
    on_theme_changed = connect_signal(theme, "changed", [this, theme] { build_buttons(theme); });
    build_buttons(theme);
  }

  // The reverse of realize(): the handler goes first, so that no theme change can build buttons
  // again, and the parent class comes last.
  void unrealize() {
    on_theme_changed.disconnect();
    remove_buttons();
    parent_class<GtkWidgetClass>()->unrealize(as<GtkWidget>());
  }

  // Empty before constructed() has made the table and after the table has been destroyed.
  ShallowList<GtkWidget> buttons() const {
    return table ? children_of(table) : ShallowList<GtkWidget>();
  }

  void remove_buttons() const {
    for (GtkWidget* button : buttons())
      gtk_widget_destroy(button);
  }

  void build_buttons(GtkIconTheme* theme) {
    remove_buttons();
    // An icon that does not load gets no button, so store_ticks() treats its emblem like one of
    // another theme.
    for (const std::string& name : choosable_emblems(theme))
      if (GtkWidget* face = emblem_face(theme, name))
        add_button(name, face);
    // New buttons start unticked, and the file has not changed, so nothing else would tick them.
    if (file)
      tick_buttons();
  }

  void add_button(const std::string& name, GtkWidget* face) {
    // The shared size group makes all faces equally large, which keeps the columns of the table
    // even.
    gtk_size_group_add_widget(same_size, face);
    GtkWidget* button = containing(gtk_check_button_new(), face);
    vyo_compat_widget_set_can_focus(button, false);
    attach_data(button, emblem_key, name);
    on_signal(button, "toggled", [this] { store_ticks(); });
    gtk_container_add(GTK_CONTAINER(table.get()), button);
  }

  void tick_buttons() {
    const Strings emblems = korvan_file_get_emblem_names(file);
    // Setting a button emits "toggled" for it. Without the flag, store_ticks() would run halfway
    // through and save the ticks of buttons not yet brought up to date.
    ticking = true;
    for (GtkWidget* button : buttons())
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button),
                                   std::ranges::count(emblems, emblem_of(button)) > 0);
    ticking = false;
  }

  // Emblems without a button belong to another theme, and stay.
  void store_ticks() const {
    if (ticking || !file)
      return;

    Strings ticked;
    // Starts as the file's whole list and loses each name that has a button, ticked or not. For a
    // file with A and X, where only A and B have buttons, ticking B leaves X here, and A, B and X
    // are stored.
    Strings foreign = korvan_file_get_emblem_names(file);
    for (GtkWidget* button : buttons()) {
      std::erase(foreign, emblem_of(button));
      if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
        ticked.push_back(emblem_of(button));
    }
    ticked.insert(ticked.end(), foreign.begin(), foreign.end());
    korvan_file_set_emblem_names(file, ticked);
  }

  FollowedFile file;
  // Weak, because the viewport owns the table and may destroy it before this state goes.
  Weak<GtkWidget> table;
  Ref<GtkSizeGroup> same_size = adopt(gtk_size_group_new(GTK_SIZE_GROUP_BOTH));
  Connection on_theme_changed;
  bool ticking = false;
};

GType korvan_emblem_chooser_get_type() {
  static const GType type =
      register_type<KorvanEmblemChooser>("KorvanEmblemChooser", GTK_TYPE_SCROLLED_WINDOW);
  return type;
}

GtkWidget* korvan_emblem_chooser_new() {
  return new_object<GtkWidget>(korvan_emblem_chooser_get_type());
}
