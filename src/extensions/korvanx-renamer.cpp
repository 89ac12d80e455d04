/*
 * Implements the abstract base for rename methods: a vertical box with default class functions,
 * two text properties and a "changed" signal. The public functions check their arguments and go
 * through the class, so a subclass that replaces one slot keeps the defaults for the others. The
 * default load and save walk the properties that a subclass has added and use one shared key
 * format, so that load finds what save has written.
 */
#include "extensions/korvanx-renamer.h"

#include "base/kit.h"
#include "extensions/made-by.h"

namespace {

constexpr guint border_width = 12;
constexpr int spacing = 6;

// Set in class_init, which GObject runs before the first instance exists, so
// korvanx_renamer_changed() can rely on it.
guint changed_signal;

// "start-offset" is stored as "StartOffset".
std::string settings_key(const GParamSpec* property) {
  std::string key;
  // An empty word is skipped because it has no first letter to read.
  for (const std::string_view word : split(property->name, '-'))
    if (!word.empty())
      key.append(1, g_ascii_toupper(word.front())).append(word.substr(1));
  return key;
}

// The properties that subclasses have added.
std::vector<GParamSpec*> settings_of(KorvanxRenamer* renamer) {
  // Inherited properties are filtered out. "name" goes because this class owns it, and one from
  // GtkContainer goes because its owner does not descend from this class. g_type_is_a() is true
  // for a type and itself, hence the separate first test.
  std::vector<GParamSpec*> properties = properties_of(renamer);
  std::erase_if(properties, [](const GParamSpec* property) {
    return property->owner_type == korvanx_renamer_get_type() ||
           !g_type_is_a(property->owner_type, korvanx_renamer_get_type());
  });
  return properties;
}

// A property without an entry keeps its value, so settings saved before a property was added still
// load.
void load_properties(KorvanxRenamer* renamer, GHashTable* settings) {
  for (GParamSpec* property : settings_of(renamer))
    if (gconstpointer text = g_hash_table_lookup(settings, settings_key(property).c_str()))
      set_property_from_text(renamer, property, static_cast<const char*>(text));
}

// The table frees its keys and values, so both go in as copies. A property with no text form is
// left out, and an entry already under its key stays.
void save_properties(KorvanxRenamer* renamer, GHashTable* settings) {
  for (const GParamSpec* property : settings_of(renamer))
    if (const OptionalText text = property_as_text(renamer, property))
      g_hash_table_replace(settings, g_strdup(settings_key(property).c_str()),
                           g_strdup(text->c_str()));
}

} // namespace

struct KorvanxRenamer::State : StateOf<KorvanxRenamer> {
  explicit State(KorvanxRenamer* renamer) : StateOf(renamer) {
    gtk_container_set_border_width(as<GtkContainer>(), border_width);
    gtk_box_set_homogeneous(as<GtkBox>(), false);
    gtk_box_set_spacing(as<GtkBox>(), ::spacing);
  }

  // Fills the slots that the public functions call without a null test, so a subclass must not set
  // process, load, save or get_actions to null.
  static void class_init(Class* klass) {
    // Returns a copy because korvanx_renamer_process() takes the result over.
    klass->process = [](KorvanxRenamer*, KorvanxFileInfo*, const char* text, guint) {
      return g_strdup(text);
    };
    klass->load = load_properties;
    klass->save = save_properties;
    klass->get_actions = [](KorvanxRenamer*, GtkWindow*, GList*) -> GList* { return nullptr; };

    install_properties<State>(
        klass,
        {
            {g_param_spec_string("help-url", _("Help URL"),
                                 _("The URL to the documentation of the renamer"), nullptr,
                                 param_readwrite),
             &State::help_url},
            {g_param_spec_string("name", _("Name"), _("The user visible name of the renamer"),
                                 nullptr, param_construct),
             &State::name},
        });
    changed_signal = g_signal_new("changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_FIRST,
                                  slot_offset(klass, &klass->changed), nullptr, nullptr, nullptr,
                                  G_TYPE_NONE, 0);
  }

  // Runs after the construct properties are set. A renamer made without a name takes its type
  // name, so one of type "MyRenamer" is called "MyRenamer".
  void constructed() {
    if (!name)
      korvanx_renamer_set_name(self, G_OBJECT_TYPE_NAME(self));
  }

  OptionalText help_url;
  OptionalText name;
};

GType korvanx_renamer_get_type() {
  static const GType type =
      register_type<KorvanxRenamer>("KorvanxRenamer", GTK_TYPE_VBOX, {}, G_TYPE_FLAG_ABSTRACT);
  return type;
}

// The text belongs to the renamer and lasts until the help URL is next set.
const char* korvanx_renamer_get_help_url(KorvanxRenamer* renamer) {
  g_return_val_if_fail(KORVANX_IS_RENAMER(renamer), nullptr);
  return c_str(renamer->state->help_url);
}

void korvanx_renamer_set_help_url(KorvanxRenamer* renamer, const char* help_url) {
  g_return_if_fail(KORVANX_IS_RENAMER(renamer));
  renamer->state->help_url = optional_text(help_url);
  renamer->state->notify("help-url");
}

const char* korvanx_renamer_get_name(KorvanxRenamer* renamer) {
  g_return_val_if_fail(KORVANX_IS_RENAMER(renamer), nullptr);
  return c_str(renamer->state->name);
}

void korvanx_renamer_set_name(KorvanxRenamer* renamer, const char* name) {
  g_return_if_fail(KORVANX_IS_RENAMER(renamer));
  renamer->state->name = optional_text(name);
  renamer->state->notify("name");
}

OptionalText korvanx_renamer_process(KorvanxRenamer* renamer, KorvanxFileInfo* file,
                                     const char* text, guint index) {
  g_return_val_if_fail(KORVANX_IS_FILE_INFO(file), std::nullopt);
  g_return_val_if_fail(KORVANX_IS_RENAMER(renamer), std::nullopt);
  g_return_val_if_fail(g_utf8_validate(text, -1, nullptr), std::nullopt);
  return take_optional_text(class_of(renamer)->process(renamer, file, text, index));
}

void korvanx_renamer_load(KorvanxRenamer* renamer, GHashTable* settings) {
  g_return_if_fail(KORVANX_IS_RENAMER(renamer));
  g_return_if_fail(settings != nullptr);
  class_of(renamer)->load(renamer, settings);
}

void korvanx_renamer_save(KorvanxRenamer* renamer, GHashTable* settings) {
  g_return_if_fail(KORVANX_IS_RENAMER(renamer));
  g_return_if_fail(settings != nullptr);
  class_of(renamer)->save(renamer, settings);
}

RefList<GtkAction> korvanx_renamer_get_actions(KorvanxRenamer* renamer, GtkWindow* window,
                                               GList* files) {
  g_return_val_if_fail(KORVANX_IS_RENAMER(renamer), RefList<GtkAction>());
  // A null window is allowed, so get_actions has to cope with it. The files go through unchecked,
  // and null there is just an empty list.
  g_return_val_if_fail(window == nullptr || GTK_IS_WINDOW(window), RefList<GtkAction>());
  return made_by<GtkAction>(renamer, class_of(renamer)->get_actions(renamer, window, files));
}

void korvanx_renamer_changed(KorvanxRenamer* renamer) {
  g_return_if_fail(KORVANX_IS_RENAMER(renamer));
  emit(renamer, changed_signal);
}
