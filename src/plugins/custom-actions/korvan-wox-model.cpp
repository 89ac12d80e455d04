#include "plugins/custom-actions/korvan-wox-model.h"

#include "base/kit.h"
#include "plugins/custom-actions/actions-file.h"
#include "vfs/system/extra-resource.h"
#include "widgets/kit/flat-model.h"
#include "widgets/vyo-compat.h"

#include <sys/stat.h>

#include <clocale>
#include <numeric>

namespace {

constexpr const char* resource = "Korvan/wox.xml";

GType type;

struct Row {
  CustomAction action;
  // Made on first request.
  std::string stock_id = {};
};

void set_optional(GValue* value, const std::string& text) {
  g_value_set_string(value, text.empty() ? nullptr : text.c_str());
}

Ref<GtkIconSet> icon_set_for(const char* icon) {
  const Owned<GtkIconSource> source = own(gtk_icon_source_new());
  if (g_path_is_absolute(icon))
    gtk_icon_source_set_filename(source.get(), icon);
  else
    gtk_icon_source_set_icon_name(source.get(), icon);

  Ref<GtkIconSet> icons = adopt(gtk_icon_set_new());
  gtk_icon_set_add_source(icons, source.get());
  return icons;
}

bool is_same_file(const std::string& one, const std::string& other) {
  struct stat first {};
  struct stat second {};
  return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

struct KorvanWoxModel::State : StateOf<KorvanWoxModel> {
  static constexpr GtkTreeModelFlags model_flags = GTK_TREE_MODEL_LIST_ONLY;
  static constexpr int column_count = KORVAN_WOX_MODEL_COLUMN_STOCK_LABEL + 1;

  explicit State(KorvanWoxModel* model) : StateOf(model) {
    gtk_icon_factory_add_default(icon_factory);
  }
  ~State() { gtk_icon_factory_remove_default(icon_factory); }

  void constructed() {
    if (const OptionalText filename = extra_resource_lookup(ZELK_RESOURCE_CONFIG, resource))
      load_from_file(filename->c_str());
  }

  static GType column_type(int column) {
    return column == KORVAN_WOX_MODEL_COLUMN_TYPES ? G_TYPE_UINT : G_TYPE_STRING;
  }

  void get_value(Row& row, int column, GValue* value) const {
    const CustomAction& action = row.action;
    switch (column) {
    case KORVAN_WOX_MODEL_COLUMN_NAME: return value_set(value, action.name);
    case KORVAN_WOX_MODEL_COLUMN_DESCRIPTION: return set_optional(value, action.description);
    case KORVAN_WOX_MODEL_COLUMN_ICON: return set_optional(value, action.icon);
    case KORVAN_WOX_MODEL_COLUMN_COMMAND: return set_optional(value, action.command);
    case KORVAN_WOX_MODEL_COLUMN_PATTERNS: return value_set(value, action.pattern_list());
    case KORVAN_WOX_MODEL_COLUMN_TYPES: return value_set(value, action.types);
    case KORVAN_WOX_MODEL_COLUMN_STOCK_ID: return set_optional(value, stock_id_of(row));
    default:
      return g_value_take_string(value,
                                 g_markup_printf_escaped("<b>%s</b>\n%s", action.name.c_str(),
                                                         action.description.c_str()));
    }
  }

  const std::string& stock_id_of(Row& row) const {
    const char* icon = row.action.icon.c_str();
    if (row.stock_id.empty() && !is_empty(icon) && vyo_compat_icon_exists(icon)) {
      row.stock_id = format_text("korvan-wox-%p", static_cast<void*>(&row));
      gtk_icon_factory_add(icon_factory, row.stock_id.c_str(), icon_set_for(icon).get());
    }
    return row.stock_id;
  }

  void load_from_file(const char* filename) {
    g_return_if_fail(g_path_is_absolute(filename));

    std::vector<CustomAction> actions;
    const OptionalText document = read_file(filename, load_error.out());
    if (document)
      parse_actions(*document, setlocale(LC_MESSAGES, nullptr), actions, load_error.out());
    for (CustomAction& action : actions)
      rows.insert(-1, {std::move(action)});

    if (!load_error)
      return;
    g_warning("Failed to load `%s': %s", filename, load_error.message());
    // An empty file has nothing to lose.
    if (!document || !trimmed(*document).empty())
      unread_file = filename;
  }

  bool save(GError** error) const {
    const OptionalText location = zelk_resource_save_location(ZELK_RESOURCE_CONFIG, resource, true);
    if (!location) {
      g_set_error_literal(error, G_FILE_ERROR, G_FILE_ERROR_IO,
                          _("Failed to determine save location for wox.xml"));
      return false;
    }
    // Only the user's own file is ever written, so a system-wide file that could not be read
    // loses nothing by the save.
    if (unread_file && is_same_file(*unread_file, *location)) {
      g_set_error(error, load_error->domain, load_error->code, _("Failed to load `%s': %s"),
                  take_text(g_filename_display_name(unread_file->c_str())).c_str(),
                  load_error.message());
      return false;
    }

    std::vector<CustomAction> actions;
    rows.for_each([&actions](const Row& row) { actions.push_back(row.action); });
    return replace_file(location->c_str(), format_actions(actions), error, {.mode = 0600});
  }

  ModelRows<Row> rows{self};
  Ref<GtkIconFactory> icon_factory = adopt(gtk_icon_factory_new());
  Error load_error;
  OptionalText unread_file;
};

GType korvan_wox_model_get_type() {
  return type;
}

void korvan_wox_model_register_type(KorvanxProviderPlugin* plugin) {
  type = register_plugin_type<KorvanWoxModel>(
      plugin, "KorvanWoxModel", G_TYPE_OBJECT,
      {{GTK_TYPE_TREE_MODEL, fill_flat_model<KorvanWoxModel::State>}});
}

Ref<KorvanWoxModel> korvan_wox_model_get_default() {
  return shared_instance<KorvanWoxModel>(type);
}

const CustomAction& korvan_wox_model_get_action(KorvanWoxModel* wox_model, GtkTreeIter* iter) {
  return wox_model->state->rows[*iter].action;
}

OwnedList<GtkTreePath> korvan_wox_model_match(KorvanWoxModel* wox_model,
                                              ListView<KorvanxFileInfo> files) {
  g_return_val_if_fail(KORVAN_WOX_IS_MODEL(wox_model), OwnedList<GtkTreePath>());

  OwnedList<GtkTreePath> paths;
  if (wox_model->state->rows.size() == 0)
    return paths;

  const ActionTargets targets(files);
  int index = 0;
  wox_model->state->rows.for_each([&](const Row& row) {
    if (targets.suit(row.action))
      paths.adopt_back(row_path(index).release());
    ++index;
  });
  return paths;
}

void korvan_wox_model_append(KorvanWoxModel* wox_model, GtkTreeIter* iter) {
  g_return_if_fail(KORVAN_WOX_IS_MODEL(wox_model));
  g_return_if_fail(iter != nullptr);
  *iter = wox_model->state->rows.insert(-1, {});
}

void korvan_wox_model_exchange(KorvanWoxModel* wox_model, GtkTreeIter* iter_a,
                               GtkTreeIter* iter_b) {
  g_return_if_fail(KORVAN_WOX_IS_MODEL(wox_model));
  ModelRows<Row>& rows = wox_model->state->rows;
  g_return_if_fail(rows.owns(iter_a) && rows.owns(iter_b));

  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::swap(order[rows.index_of(*iter_a)], order[rows.index_of(*iter_b)]);
  rows.reorder(std::move(order));
}

void korvan_wox_model_remove(KorvanWoxModel* wox_model, GtkTreeIter* iter) {
  g_return_if_fail(KORVAN_WOX_IS_MODEL(wox_model));
  g_return_if_fail(wox_model->state->rows.owns(iter));
  wox_model->state->rows.remove(*iter);
}

void korvan_wox_model_update(KorvanWoxModel* wox_model, GtkTreeIter* iter, const char* name,
                             const char* description, const char* icon, const char* command,
                             const char* patterns, KorvanWoxTypes types) {
  g_return_if_fail(KORVAN_WOX_IS_MODEL(wox_model));
  g_return_if_fail(wox_model->state->rows.owns(iter));

  CustomAction action{or_empty(name), or_empty(description), or_empty(icon), or_empty(command), {},
                      types};
  action.set_patterns(or_empty(patterns));
  wox_model->state->rows[*iter] = {std::move(action)};
  wox_model->state->rows.changed(*iter);
}

bool korvan_wox_model_save(KorvanWoxModel* wox_model, GError** error) {
  g_return_val_if_fail(KORVAN_WOX_IS_MODEL(wox_model), false);
  g_return_val_if_fail(error == nullptr || *error == nullptr, false);
  if (!wox_model->state->save(error))
    return false;
  wox_model->state->unread_file.reset();
  return true;
}

std::optional<Strings> korvan_wox_model_parse_argv(KorvanWoxModel* wox_model, GtkTreeIter* iter,
                                                   ListView<KorvanxFileInfo> files,
                                                   GError** error) {
  g_return_val_if_fail(KORVAN_WOX_IS_MODEL(wox_model), std::nullopt);
  g_return_val_if_fail(wox_model->state->rows.owns(iter), std::nullopt);
  g_return_val_if_fail(error == nullptr || *error == nullptr, std::nullopt);

  const OptionalText script = wox_model->state->rows[*iter].action.script_for(files, error);
  if (!script)
    return std::nullopt;
  return Strings{"/bin/sh", "-c", *script};
}
