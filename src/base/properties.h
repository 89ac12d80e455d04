// One table per class installs, reads and writes its properties:
//
//   install_properties<State>(klass, {
//       {g_param_spec_int("margin", …), &State::margin},                     // a plain field
//       {g_param_spec_int("spacing", …), &State::spacing, &State::relayout}, // assign, then call
//       {g_param_spec_object("model", …), &State::model, &State::set_model}, // field and setter
//       {g_param_spec_boolean("loading", …), &State::is_loading, nullptr},   // read only
//       {"current-directory", get_directory, set_directory},                 // an interface's
//   });
//
// An accessor is a member of the State, or any function whose first parameter is the State or the
// instance. A setter's parameter is a number, an enumeration, a pointer or a ListView.
#pragma once

#include "base/object.h"
#include "base/value.h"

#include <variant>
#include <vector>

constexpr auto param_readable = GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS);
constexpr auto param_writable = GParamFlags(G_PARAM_WRITABLE | G_PARAM_STATIC_STRINGS);
constexpr auto param_readwrite = GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
constexpr auto param_construct = GParamFlags(param_readwrite | G_PARAM_CONSTRUCT);
constexpr auto param_construct_only = GParamFlags(param_readwrite | G_PARAM_CONSTRUCT_ONLY);

template <typename State> struct Property {
  // A new property, or the name of an inherited one to override.
  using Declaration = std::variant<GParamSpec*, const char*>;

  template <typename Field>
    requires std::is_object_v<Field>
  Property(Declaration declared, Field State::*field) : Property(declared, field, [](State&) {}) {}

  template <typename Getter, typename Setter>
  Property(Declaration declared, Getter getter, Setter setter) : declaration(declared) {
    if constexpr (!std::is_null_pointer_v<Getter>)
      read = [getter](State& state, GValue* value) { value_set(value, call(getter, state)); };

    if constexpr (accepts<Setter, Argument>)
      write = [setter](State& state, const GValue* value) { call(setter, state, Argument{value}); };
    else if constexpr (!std::is_null_pointer_v<Setter>)
      write = [getter, setter](State& state, const GValue* value) {
        auto& field = state.*getter;
        field = value_get<std::remove_reference_t<decltype(field)>>(value);
        call(setter, state);
      };
  }

  Declaration declaration;
  std::function<void(State&, GValue*)> read;
  std::function<void(State&, const GValue*)> write;

private:
  // Turns into whatever the setter takes.
  struct Argument {
    const GValue* value;

    template <typename T>
      requires std::is_scalar_v<T>
    operator T() const {
      return value_get<T>(value);
    }

    template <typename T> operator ListView<T>() const { return value_get<GList*>(value); }
  };

  template <typename Accessor, typename... Arguments>
  static constexpr bool accepts =
      std::is_invocable_v<Accessor, State&, Arguments...> ||
      std::is_invocable_v<Accessor, typename State::Instance*, Arguments...>;

  template <typename Accessor, typename... Arguments>
  static decltype(auto) call(const Accessor& accessor, State& state, Arguments... arguments) {
    if constexpr (std::is_invocable_v<Accessor, State&, Arguments...>)
      return std::invoke(accessor, state, arguments...);
    else
      return std::invoke(accessor, state.self, arguments...);
  }
};

template <typename State>
void install_properties(gpointer klass, std::vector<Property<State>> properties) {
  // Like the class itself, the table stays for the life of the process.
  static const auto& table = *new std::vector<Property<State>>(std::move(properties));

  GObjectClass* object_class = G_OBJECT_CLASS(klass);
  object_class->get_property = [](GObject* object, guint id, GValue* value, GParamSpec*) {
    table[id - 1].read(state_of<State>(object), value);
  };
  object_class->set_property = [](GObject* object, guint id, const GValue* value, GParamSpec*) {
    table[id - 1].write(state_of<State>(object), value);
  };

  guint id = 0;
  for (const Property<State>& property : table) {
    if (auto* const* spec = std::get_if<GParamSpec*>(&property.declaration))
      g_object_class_install_property(object_class, ++id, *spec);
    else
      g_object_class_override_property(object_class, ++id,
                                       std::get<const char*>(property.declaration));
  }
}
