/*
 * Holds the columns as rows in display order, with a visibility flag and a width for each, and
 * mirrors all three in the preferences as comma-separated lists. A change made through the model
 * updates the state, announces it if it concerns order or visibility, and then stores the list
 * with that preference's own handler blocked. A change that comes from the preferences runs the
 * handler, which reads the list again. The public functions check their arguments and leave the
 * work to State.
 */
#include "model-and-views/model/korvan-column-model.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-preferences.h"
#include "widgets/kit/flat-model.h"
#include "widgets/kit/tree-rows.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr const char* order_preference = "last-details-view-column-order";
constexpr const char* visibility_preference = "last-details-view-visible-columns";
constexpr const char* widths_preference = "last-details-view-column-widths";
constexpr int default_width = 50;
constexpr int default_name_width = 200;

guint columns_changed_signal;

GEnumClass* column_values() {
  static auto* const values = static_cast<GEnumClass*>(g_type_class_ref(korvan_column_get_type()));
  return values;
}

// Guards the arrays: a PerListColumn has no element for a value outside this range.
bool is_list_column(int column) {
  return column >= 0 && column < korvan_list_column_count;
}

// Stored names are those of the enum constants, such as KORVAN_COLUMN_SIZE. An unknown name, or
// one outside the list, gives nothing, and the loaders skip it.
std::optional<KorvanColumn> column_named(const std::string& name) {
  const GEnumValue* value = g_enum_get_value_by_name(column_values(), name.c_str());
  return value && is_list_column(value->value) ? std::optional(KorvanColumn(value->value))
                                               : std::nullopt;
}

const char* stored_name(int column) {
  // The constant's name and not the nick, which is a title and gets translated.
  return g_enum_get_value(column_values(), column)->value_name;
}

const char* title_of(KorvanColumn column) {
  const GEnumValue* value = g_enum_get_value(column_values(), column);
  return value ? _(value->value_nick) : _("Unknown");
}

// Starts from the enum order and swaps each named column into its place, so the result holds every
// column exactly once even if names are unknown, missing or repeated. With columns A, B, C and the
// stored list C, A, the first swap gives C, B, A and the second C, A, B.
PerListColumn<KorvanColumn> parse_order(const Strings& names) {
  PerListColumn<KorvanColumn> order;
  for (int i = 0; i < korvan_list_column_count; ++i)
    order[i] = KorvanColumn(i);
  for (size_t i = 0; i < std::min(names.size(), order.size()); ++i)
    if (const std::optional<KorvanColumn> column = column_named(names[i]))
      std::swap(*std::ranges::find(order, *column), order[i]);
  return order;
}

} // namespace

struct KorvanColumnModel::State : StateOf<KorvanColumnModel> {
  static constexpr auto model_flags = GTK_TREE_MODEL_LIST_ONLY;
  static constexpr int column_count = KORVAN_COLUMN_MODEL_COLUMN_VISIBLE + 1;

  // Members are initialized in the order of their declaration, so the preferences must stay above
  // the connections, which follow() makes on them.
  Ref<KorvanPreferences> preferences = korvan_preferences_get();
  ModelRows<KorvanColumn> rows{self};
  PerListColumn<bool> visible{};
  PerListColumn<int> widths{};
  Connection on_order = follow(order_preference, [this] {
    load_order();
    announce_all();
  });
  Connection on_visibility = follow(visibility_preference, [this] {
    load_visibility();
    announce_all();
  });
  // No row shows a width and "columns-changed" does not cover it, so there is nothing to announce.
  Connection on_widths = follow(widths_preference, [this] { load_widths(); });

  static void class_init(Class* klass) {
    columns_changed_signal = new_signal(G_TYPE_FROM_CLASS(klass), "columns-changed");
  }

  explicit State(KorvanColumnModel* model) : StateOf(model) {
    for (const KorvanColumn column : parse_order(stored(order_preference)))
      rows.insert(-1, column);
    load_visibility();
    load_widths();
  }

  static GType column_type(int column) {
    if (column == KORVAN_COLUMN_MODEL_COLUMN_NAME)
      return G_TYPE_STRING;
    return column < column_count ? G_TYPE_BOOLEAN : G_TYPE_INVALID;
  }

  void get_value(KorvanColumn row, int column, GValue* value) const {
    // The string is not copied: it belongs to the static enum table or to the loaded translations.
    if (column == KORVAN_COLUMN_MODEL_COLUMN_NAME)
      g_value_set_static_string(value, title_of(row));
    else
      g_value_set_boolean(value, column == KORVAN_COLUMN_MODEL_COLUMN_MUTABLE
                                     ? row != KORVAN_COLUMN_NAME
                                     : visible[row]);
  }

  Connection follow(const char* preference, std::function<void()> changed) const {
    return connect_signal(preferences, format_text("notify::%s", preference).c_str(),
                          std::move(changed));
  }

  Strings stored(const char* preference) const {
    return take_strings(
        g_strsplit(get_property<std::string>(preferences, preference).c_str(), ",", -1));
  }

  // Without the block, the write would come back through the handler, which would load and
  // announce a change that the model has already made. Only the handler of this one preference is
  // held off.
  void store(const char* preference, const Connection& own_handler, const Strings& items) const {
    const auto quiet = own_handler.blocked();
    g_object_set(preferences, preference, join(items, ",").c_str(), nullptr);
  }

  // The rows stay where they are and only their columns are replaced, so announce_all() has to
  // report each row as changed. The index cannot run over, since the constructor made one row for
  // each element of such an order.
  void load_order() const {
    const PerListColumn<KorvanColumn> order = parse_order(stored(order_preference));
    size_t position = 0;
    rows.for_each([&](KorvanColumn& row) { row = order[position++]; });
  }

  void load_visibility() {
    visible.fill(false);
    for (const std::string& name : stored(visibility_preference))
      if (const std::optional<KorvanColumn> column = column_named(name))
        visible[*column] = true;
    // Set after the list is read, so that a list without the name column cannot hide it.
    visible[KORVAN_COLUMN_NAME] = true;
  }

  // Numbers belong to columns by enum value, not by place on the screen. A missing or negative one
  // leaves the default, and a large one is cut to G_MAXSHORT: the list 80,-1,99999 gives 80, the
  // default and 32767.
  void load_widths() {
    widths.fill(default_width);
    widths[KORVAN_COLUMN_NAME] = default_name_width;
    const Strings numbers = stored(widths_preference);
    for (size_t i = 0; i < std::min(numbers.size(), widths.size()); ++i)
      if (const long width = std::strtol(numbers[i].c_str(), nullptr, 10); width >= 0)
        widths[i] = int(std::min<long>(width, G_MAXSHORT));
  }

  void announce_all() const {
    for (const GtkTreeIter& row : rows_of(as<GtkTreeModel>()))
      rows.changed(row);
    emit(self, columns_changed_signal);
  }

  void exchange(const GtkTreeIter& a, const GtkTreeIter& b) {
    // Holds the old position for each new one. Among four rows, exchanging 1 and 3 gives 0, 3, 2,
    // 1; a single swap reads the same in either direction.
    std::vector<int> positions(korvan_list_column_count);
    std::iota(positions.begin(), positions.end(), 0);
    std::swap(positions[rows.index_of(a)], positions[rows.index_of(b)]);
    rows.reorder(std::move(positions));
    emit(self, columns_changed_signal);

    // Collected after the reordering, so that the new order is what gets stored.
    Strings names;
    rows.for_each([&names](KorvanColumn column) { names.emplace_back(stored_name(column)); });
    store(order_preference, on_order, names);
  }

  void set_visible(KorvanColumn column, bool show) {
    // The exchange sets the flag and tells whether it differed. The name test must stay in front
    // of it, or the flag would be changed before the refusal.
    if (column == KORVAN_COLUMN_NAME || std::exchange(visible[column], show) == show)
      return;
    for (const GtkTreeIter& row : rows_of(as<GtkTreeModel>()))
      if (rows[row] == column)
        rows.changed(row);
    emit(self, columns_changed_signal);

    Strings names;
    // Names go out in enum order; the order on the screen has a preference of its own.
    for (int i = 0; i < korvan_list_column_count; ++i)
      if (visible[i])
        names.emplace_back(stored_name(i));
    store(visibility_preference, on_visibility, names);
  }

  void set_width(KorvanColumn column, int width) {
    if (std::exchange(widths[column], width) == width)
      return;
    Strings numbers;
    for (const int each : widths)
      numbers.push_back(std::to_string(each));
    store(widths_preference, on_widths, numbers);
  }

  // Works through the preferences, with no handler blocked: their notifications make on_order and
  // on_visibility load the defaults and announce them.
  void reset() const {
    for (const char* name : {order_preference, visibility_preference}) {
      GParamSpec* preference =
          g_object_class_find_property(G_OBJECT_GET_CLASS(preferences.get()), name);
      g_object_set_property(preferences, name, g_param_spec_get_default_value(preference));
    }
  }
};

GType korvan_column_model_get_type() {
  static const GType type = register_type<KorvanColumnModel>(
      "KorvanColumnModel", G_TYPE_OBJECT,
      {{GTK_TYPE_TREE_MODEL, fill_flat_model<KorvanColumnModel::State>}});
  return type;
}

Ref<KorvanColumnModel> korvan_column_model_get_default() {
  return shared_instance<KorvanColumnModel>(korvan_column_model_get_type());
}

void korvan_column_model_exchange(KorvanColumnModel* model, GtkTreeIter* a, GtkTreeIter* b) {
  g_return_if_fail(KORVAN_IS_COLUMN_MODEL(model));
  g_return_if_fail(model->state->rows.owns(a) && model->state->rows.owns(b));
  model->state->exchange(*a, *b);
}

KorvanColumn korvan_column_model_get_column_for_iter(KorvanColumnModel* model, GtkTreeIter* iter) {
  g_return_val_if_fail(KORVAN_IS_COLUMN_MODEL(model) && model->state->rows.owns(iter),
                       KORVAN_COLUMN_NAME);
  return model->state->rows[*iter];
}

PerListColumn<KorvanColumn> korvan_column_model_get_column_order(KorvanColumnModel* model) {
  // Filled with zeros because a failed check returns it as it stands.
  PerListColumn<KorvanColumn> order{};
  g_return_val_if_fail(KORVAN_IS_COLUMN_MODEL(model), order);
  size_t position = 0;
  model->state->rows.for_each([&](KorvanColumn column) { order[position++] = column; });
  return order;
}

// Accepts values outside the list too, since title_of() has an answer for those, and indexes no
// array.
const char* korvan_column_model_get_column_name(KorvanColumnModel* model, KorvanColumn column) {
  g_return_val_if_fail(KORVAN_IS_COLUMN_MODEL(model), nullptr);
  return title_of(column);
}

bool korvan_column_model_get_column_visible(KorvanColumnModel* model, KorvanColumn column) {
  g_return_val_if_fail(KORVAN_IS_COLUMN_MODEL(model) && is_list_column(column), false);
  return model->state->visible[column];
}

void korvan_column_model_set_column_visible(KorvanColumnModel* model, KorvanColumn column,
                                            bool visible) {
  g_return_if_fail(KORVAN_IS_COLUMN_MODEL(model) && is_list_column(column));
  model->state->set_visible(column, visible);
}

int korvan_column_model_get_column_width(KorvanColumnModel* model, KorvanColumn column) {
  g_return_val_if_fail(KORVAN_IS_COLUMN_MODEL(model) && is_list_column(column), 0);
  return model->state->widths[column];
}

void korvan_column_model_set_column_width(KorvanColumnModel* model, KorvanColumn column,
                                          int width) {
  g_return_if_fail(KORVAN_IS_COLUMN_MODEL(model) && is_list_column(column));
  model->state->set_width(column, width);
}

void korvan_column_model_reset(KorvanColumnModel* model) {
  g_return_if_fail(KORVAN_IS_COLUMN_MODEL(model));
  model->state->reset();
}
