/*
 * Holds the application's settings as GObject properties that are kept in step with a settings
 * file. Creation loads the file and then watches it; a changed property plans a save in idle time,
 * and a change to the file from outside plans a reload. Three rules keep the two directions from
 * chasing each other: values set while loading plan no save, the watch is off while the file is
 * written, and a reload gives way to a pending save.
 */
#include "model-and-views/model/korvan-preferences.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-enum-types.h"
#include "util/zelk-rc.h"
#include "vfs/monitor/monitor-watch.h"

#include <gtk/gtk.h>

namespace {

constexpr const char* settings_file = "Korvan/korvanrc";
constexpr const char* settings_group = "Configuration";

// A property's nick is its key in the settings file.
GParamSpec* flag(const char* name, const char* key, bool initial) {
  return g_param_spec_boolean(name, key, name, initial, param_readwrite);
}

GParamSpec* text(const char* name, const char* key, const char* initial) {
  return g_param_spec_string(name, key, name, initial, param_readwrite);
}

GParamSpec* choice(const char* name, const char* key, GType type, int initial) {
  return g_param_spec_enum(name, key, name, type, initial, param_readwrite);
}

GParamSpec* number(const char* name, const char* key, int minimum, int initial) {
  return g_param_spec_int(name, key, name, minimum, G_MAXINT, initial, param_readwrite);
}

GParamSpec* milliseconds(const char* name, const char* key, guint initial) {
  return g_param_spec_uint(name, key, name, 0, G_MAXUINT, initial, param_readwrite);
}

// A new setting needs only a line here, as installing, loading and saving all go through the list
// of properties. Changing a key cuts the setting off from the value already stored in the file.
std::vector<GParamSpec*> new_settings() {
  const GType zoom_level = korvan_zoom_level_get_type();
  const GType icon_size = korvan_icon_size_get_type();
  return {
      text("default-view", "DefaultView", "void"),
      flag("always-new-window", "AlwaysNewWindow", false),
      flag("in-new-process", "InNewProcess", false),
      flag("show-toolbar", "ShowToolbar", false),
      flag("rox-backspace", "RoxBackspace", false),
      flag("mouseup-menu", "MouseUpMenu", false),
      flag("sane-wheel-zoom", "SaneWheelZoom", false),
      flag("show-buttons-location-bar", "ShowButtonsLocationBar", false),
      flag("show-entry-location-bar", "ShowEntryLocationBar", true),
      choice("last-compact-view-zoom-level", "LastCompactViewZoomLevel", zoom_level,
             KORVAN_ZOOM_LEVEL_SMALLEST),
      text("last-details-view-column-order", "LastDetailsViewColumnOrder",
           "KORVAN_COLUMN_NAME,KORVAN_COLUMN_SIZE,KORVAN_COLUMN_TYPE,KORVAN_COLUMN_DATE_MODIFIED"),
      text("last-details-view-column-widths", "LastDetailsViewColumnWidths", ""),
      flag("last-details-view-fixed-columns", "LastDetailsViewFixedColumns", false),
      text("last-details-view-visible-columns", "LastDetailsViewVisibleColumns",
           "KORVAN_COLUMN_DATE_MODIFIED,KORVAN_COLUMN_NAME,KORVAN_COLUMN_SIZE,KORVAN_COLUMN_TYPE"),
      choice("last-details-view-zoom-level", "LastDetailsViewZoomLevel", zoom_level,
             KORVAN_ZOOM_LEVEL_SMALLER),
      choice("last-icon-view-zoom-level", "LastIconViewZoomLevel", zoom_level,
             KORVAN_ZOOM_LEVEL_NORMAL),
      choice("last-thumbnails-view-zoom-level", "LastThumbnailsViewZoomLevel", zoom_level,
             KORVAN_ZOOM_LEVEL_WAV2),
      text("last-location-bar", "LastLocationBar", "KorvanLocationButtons"),
      number("last-separator-position", "LastSeparatorPosition", 0, 170),
      flag("last-show-hidden", "LastShowHidden", false),
      text("last-side-pane", "LastSidePane", "KorvanShortcutsPane"),
      choice("last-sort-column", "LastSortColumn", korvan_column_get_type(), KORVAN_COLUMN_NAME),
      choice("last-sort-order", "LastSortOrder", GTK_TYPE_SORT_TYPE, GTK_SORT_ASCENDING),
      flag("last-statusbar-visible", "LastStatusbarVisible", true),
      text("last-view", "LastView", "KorvanIconView"),
      number("last-window-height", "LastWindowHeight", 1, 480),
      number("last-window-width", "LastWindowWidth", 1, 640),
      flag("misc-volume-management", "MiscVolumeManagement", true),
      flag("misc-case-sensitive", "MiscCaseSensitive", false),
      choice("misc-date-style", "MiscDateStyle", korvan_date_style_get_type(),
             KORVAN_DATE_STYLE_SIMPLE),
      flag("misc-folders-first", "MiscFoldersFirst", true),
      flag("misc-horizontal-wheel-navigates", "MiscHorizontalWheelNavigates", false),
      choice("misc-recursive-permissions", "MiscRecursivePermissions",
             korvan_recursive_permissions_get_type(), KORVAN_RECURSIVE_PERMISSIONS_ASK),
      flag("misc-remember-geometry", "MiscRememberGeometry", true),
      flag("misc-show-about-templates", "MiscShowAboutTemplates", true),
      flag("misc-show-thumbnails", "MiscShowThumbnails", true),
      flag("misc-single-click", "MiscSingleClick", false),
      milliseconds("misc-single-click-timeout", "MiscSingleClickTimeout", 500),
      flag("misc-text-beside-icons", "MiscTextBesideIcons", false),
      flag("shortcuts-icon-emblems", "ShortcutsIconEmblems", true),
      choice("shortcuts-icon-size", "ShortcutsIconSize", icon_size, KORVAN_ICON_SIZE_SMALLER),
      flag("tree-icon-emblems", "TreeIconEmblems", true),
      choice("tree-icon-size", "TreeIconSize", icon_size, KORVAN_ICON_SIZE_SMALLEST),
  };
}

// Null when the file cannot be opened. The group is chosen here so that reads and writes use the
// same one.
Owned<ZelkRc> open_settings(bool readonly) {
  Owned<ZelkRc> rc = zelk_rc_config_open(ZELK_RESOURCE_CONFIG, settings_file, readonly);
  if (rc)
    zelk_rc_set_group(rc.get(), settings_group);
  return rc;
}

} // namespace

struct KorvanPreferences::State : StateOf<KorvanPreferences> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->get_property = method<&State::get>;
    klass->set_property = method<&State::set>;
    // GObject reserves property number 0, so the numbers start at 1. The getter and setter ignore
    // them and go by the GParamSpec.
    guint id = 0;
    for (GParamSpec* setting : new_settings())
      g_object_class_install_property(klass, ++id, setting);
  }

  void constructed() {
    load();
    watch_file();
  }

  void dispose() {
    // A save still waiting for idle time would be lost with the object, so it is done now. It
    // starts the watch again, so the watch has to be stopped after it. The planned calls are
    // stopped because they hold `this`.
    if (saving.active())
      save();
    saving.stop();
    reloading.stop();
    watch.stop();
  }

  // A value is made from the setting's default when first asked for, so there is one even if the
  // file could not be read. The reference stays valid when the map grows.
  Value& value_of(GParamSpec* setting) {
    const auto [entry, is_new] = values.try_emplace(setting, setting->value_type);
    if (is_new)
      g_param_value_set_default(setting, &entry->second);
    return entry->second;
  }

  void get(guint, GValue* value, GParamSpec* setting) { g_value_copy(&value_of(setting), value); }

  void set(guint, const GValue* value, GParamSpec* setting) {
    if (g_param_values_cmp(setting, value, &value_of(setting)) == 0)
      return;
    g_value_copy(value, &value_of(setting));
    // Changes made before the idle call share one save, which writes the values as they are by
    // then: three settings changed in a row cause one write.
    if (!loading && !saving.active())
      saving.start_idle(G_PRIORITY_LOW, [this] { save(); });
  }

  void load() {
    const Owned<ZelkRc> rc = open_settings(true);
    if (!rc) {
      g_warning("Failed to load korvan preferences.");
      return;
    }

    // Listeners hear of the changes only after all settings have been read, so they do not see a
    // mixture of old and new.
    g_object_freeze_notify(self);
    loading = true;
    for (GParamSpec* setting : properties_of(self)) {
      // A key that the file does not have leaves its setting at the present value, which is the
      // default on the first load.
      const char* stored = zelk_rc_read_entry(rc.get(), g_param_spec_get_nick(setting), nullptr);
      if (stored && !set_property_from_text(self, setting, stored))
        g_warning("Failed to load property \"%s\"", setting->name);
    }
    // This comes before the thaw because listeners run in the thaw, and a setting that one of them
    // changes has to be saved.
    loading = false;
    g_object_thaw_notify(self);
  }

  void save() {
    Owned<ZelkRc> rc = open_settings(false);
    if (!rc) {
      g_warning("Failed to store korvan preferences.");
      return;
    }

    // Our own write is no news.
    watch.stop();
    for (GParamSpec* setting : properties_of(self))
      if (const OptionalText stored = property_as_text(self, setting))
        zelk_rc_write_entry(rc.get(), g_param_spec_get_nick(setting), stored->c_str());
    // The file is closed before the watch returns, so that nothing written on closing is taken for
    // a change from outside.
    rc.reset();
    watch_file();
  }

  void watch_file() {
    const OptionalText name =
        zelk_resource_save_location(ZELK_RESOURCE_CONFIG, settings_file, true);
    const Ref<KorvanVfsPath> path = name ? korvan_vfs_path_new(name->c_str(), nullptr) : nullptr;
    if (path)
      watch = MonitorWatch::file(path, [this](KorvanVfsMonitorEvent event, KorvanVfsPath*) {
        // A deleted file has nothing to load, and a pending save will write over the file anyway.
        // A burst of events leads to one reload, as the later ones find it already planned.
        if (event != KORVAN_VFS_MONITOR_EVENT_DELETED && !reloading.active() && !saving.active())
          reloading.start_idle(G_PRIORITY_LOW, [this] { reload(); });
      });
  }

  // A setting that was changed since the reload was planned must not be undone by it.
  void reload() {
    if (!saving.active())
      load();
  }

  std::unordered_map<GParamSpec*, Value> values;
  bool loading = false;
  MonitorWatch watch;
  Source reloading;
  Source saving;
};

GType korvan_preferences_get_type() {
  static const GType type = register_type<KorvanPreferences>("KorvanPreferences", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanPreferences> korvan_preferences_get() {
  return shared_instance<KorvanPreferences>(korvan_preferences_get_type());
}

// `name` is the property name, such as "misc-date-style", not the key in the file. The reference
// from korvan_preferences_get lasts to the end of the statement, which keeps the object alive
// during the call.
int korvan_preferences_get_value(const char* name) {
  return get_property<int>(korvan_preferences_get().get(), name);
}
