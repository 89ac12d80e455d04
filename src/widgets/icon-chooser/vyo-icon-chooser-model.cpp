#include "widgets/icon-chooser/vyo-icon-chooser-model.h"

#include "base/kit.h"
#include "widgets/kit/flat-model.h"

#include <algorithm>

namespace {

constexpr const char* model_key = "vyo-icon-chooser-default-model";
constexpr int lookup_size = 48;

constexpr const char* contexts[VYO_ICON_CHOOSER_CONTEXT_OTHER] = {
    "Actions", "Animations",    "Applications", "Categories", "Devices", "Emblems",
    "Emotes",  "International", "MimeTypes",    "Places",     "Status"};

struct Icon {
  std::string name;
  int context;
  OptionalText display_name = {};
};

// In the order of their names.
std::vector<Icon> list_icons(GtkIconTheme* theme) {
  TextMap<int> context_of;
  for (const char* name : OwnedList<char>(gtk_icon_theme_list_icons(theme, nullptr)))
    context_of[name] = VYO_ICON_CHOOSER_CONTEXT_OTHER;
  for (int context = 0; context < VYO_ICON_CHOOSER_CONTEXT_OTHER; ++context)
    for (const char* name : OwnedList<char>(gtk_icon_theme_list_icons(theme, contexts[context])))
      context_of[name] = context;

  std::vector<Icon> icons;
  icons.reserve(context_of.size());
  for (const auto& [name, context] : context_of)
    icons.push_back({name, context});
  std::ranges::sort(icons, [](const Icon& a, const Icon& b) {
    return g_ascii_strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return icons;
}

} // namespace

struct VyoIconChooserModel::State : StateOf<VyoIconChooserModel> {
  using StateOf::StateOf;

  static constexpr auto model_flags =
      GtkTreeModelFlags(GTK_TREE_MODEL_ITERS_PERSIST | GTK_TREE_MODEL_LIST_ONLY);
  static constexpr int column_count = 3;

  Ref<GtkIconTheme> theme;
  ModelRows<Icon> rows{self};
  Connection on_theme_changed;

  ~State() { g_object_set_data(G_OBJECT(theme.get()), model_key, nullptr); }

  void follow(GtkIconTheme* icon_theme) {
    theme = share(icon_theme);
    g_object_set_data(G_OBJECT(icon_theme), model_key, self);
    on_theme_changed = connect_signal(theme, "changed", [this] { rebuild(); });
    rebuild();
  }

  void rebuild() {
    for (GtkTreeIter first; rows.seek(&first, 0);)
      rows.remove(first);
    for (std::vector<Icon> icons = list_icons(theme); !icons.empty(); icons.pop_back())
      rows.insert(0, std::move(icons.back()));
  }

  static GType column_type(int column) {
    return column == VYO_ICON_CHOOSER_MODEL_COLUMN_CONTEXT ? G_TYPE_UINT : G_TYPE_STRING;
  }

  void get_value(Icon& icon, int column, GValue* value) const {
    if (column == VYO_ICON_CHOOSER_MODEL_COLUMN_CONTEXT)
      value_set(value, icon.context);
    else
      g_value_set_static_string(
          value,
          (column == VYO_ICON_CHOOSER_MODEL_COLUMN_ICON_NAME ? icon.name : display_name(icon))
              .c_str());
  }

  const std::string& display_name(Icon& icon) const {
    if (!icon.display_name) {
      const Owned<GtkIconInfo> info(
          gtk_icon_theme_lookup_icon(theme, icon.name.c_str(), lookup_size, {}));
      icon.display_name = optional_text(info ? gtk_icon_info_get_display_name(info.get()) : nullptr)
                              .value_or(icon.name);
    }
    return *icon.display_name;
  }
};

GType vyo_icon_chooser_model_get_type() {
  static const GType type = register_type<VyoIconChooserModel>(
      "VyoIconChooserModel", G_TYPE_OBJECT,
      {{GTK_TYPE_TREE_MODEL, fill_flat_model<VyoIconChooserModel::State>}});
  return type;
}

Ref<VyoIconChooserModel> vyo_icon_chooser_model_get_for_icon_theme(GtkIconTheme* icon_theme) {
  g_return_val_if_fail(GTK_IS_ICON_THEME(icon_theme), nullptr);
  if (auto* existing = attached_data<VyoIconChooserModel>(icon_theme, model_key))
    return share(existing);

  auto model = adopt(new_object<VyoIconChooserModel>(vyo_icon_chooser_model_get_type()));
  model->state->follow(icon_theme);
  return model;
}

Ref<VyoIconChooserModel> vyo_icon_chooser_model_get_for_widget(GtkWidget* widget) {
  g_return_val_if_fail(GTK_IS_WIDGET(widget), nullptr);
  return vyo_icon_chooser_model_get_for_icon_theme(
      gtk_icon_theme_get_for_screen(gtk_widget_get_screen(widget)));
}

bool vyo_icon_chooser_model_get_iter_for_icon_name(VyoIconChooserModel* model, GtkTreeIter* iter,
                                                   const char* icon_name) {
  g_return_val_if_fail(VYO_IS_ICON_CHOOSER_MODEL(model), false);
  return model->state->rows.find(iter, [&](const Icon& icon) { return icon.name == icon_name; });
}
