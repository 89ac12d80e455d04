// GValues to and from C++ types.
#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/text.h"

// A GValue that unsets itself.
struct Value : GValue {
  Value() : GValue{} {}
  explicit Value(GType type) : GValue{} { g_value_init(this, type); }
  Value(Value&& other) noexcept : GValue(std::exchange<GValue>(other, GValue{})) {}
  ~Value() { g_value_unset(this); }
};

namespace value_detail {

// All of these go by the type that the GValue was initialised with.
gint64 get_integer(const GValue* value);
double get_real(const GValue* value);
void set_integer(GValue* value, gint64 number);
void set_real(GValue* value, double number);
void set_pointer(GValue* value, gconstpointer pointer);

} // namespace value_detail

// Pointers are borrowed from the value; a Ref, a RefList or a string is the caller's own.
template <typename T> T value_get(const GValue* value) {
  if constexpr (std::is_floating_point_v<T>)
    return static_cast<T>(value_detail::get_real(value));
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return static_cast<T>(value_detail::get_integer(value));
  else if constexpr (std::is_pointer_v<T>)
    return static_cast<T>(g_value_peek_pointer(value));
  else if constexpr (std::is_same_v<T, std::string>)
    return or_empty(g_value_get_string(value));
  else if constexpr (std::is_same_v<T, OptionalText>)
    return optional_text(g_value_get_string(value));
  else if constexpr (requires { T::share(nullptr); })
    return T::share(value_get<decltype(std::declval<T>().get())>(value));
  else
    return T(ListView<typename T::Element>(value_get<GList*>(value)));
}

template <typename T> void value_set(GValue* value, const T& content) {
  if constexpr (std::is_floating_point_v<T>)
    value_detail::set_real(value, content);
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    value_detail::set_integer(value, static_cast<gint64>(content));
  else if constexpr (std::is_same_v<T, std::string>)
    g_value_set_string(value, content.c_str());
  else if constexpr (std::is_same_v<T, OptionalText>)
    g_value_set_string(value, c_str(content));
  else if constexpr (requires { content.get(); })
    value_detail::set_pointer(value, content.get());
  else
    value_detail::set_pointer(value, content);
}

Value property_value(gpointer object, const char* name);

// A typed g_object_get(): get_property<bool>(preferences, "last-show-hidden").
template <typename T> T get_property(gpointer object, const char* name) {
  static_assert(!std::is_pointer_v<T>, "ask for a Ref or a string, which outlive the call");
  const Value value = property_value(object, name);
  return value_get<T>(&value);
}

// Inherited ones included.
std::vector<GParamSpec*> properties_of(gpointer object);

// Through the registered value transformations. Absent when there is none, or no text.
OptionalText property_as_text(gpointer object, const GParamSpec* property);
// False when there is no transformation. The value that the property has already is not set again.
bool set_property_from_text(gpointer object, GParamSpec* property, const char* text);
