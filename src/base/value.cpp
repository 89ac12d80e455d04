#include "base/value.h"

namespace value_detail {

static GType fundamental(const GValue* value) {
  return G_TYPE_FUNDAMENTAL(G_VALUE_TYPE(value));
}

gint64 get_integer(const GValue* value) {
  switch (fundamental(value)) {
  case G_TYPE_BOOLEAN: return g_value_get_boolean(value);
  case G_TYPE_INT: return g_value_get_int(value);
  case G_TYPE_UINT: return g_value_get_uint(value);
  case G_TYPE_LONG: return g_value_get_long(value);
  case G_TYPE_ULONG: return static_cast<gint64>(g_value_get_ulong(value));
  case G_TYPE_UINT64: return static_cast<gint64>(g_value_get_uint64(value));
  case G_TYPE_ENUM: return g_value_get_enum(value);
  case G_TYPE_FLAGS: return g_value_get_flags(value);
  case G_TYPE_POINTER: return static_cast<gint64>(g_value_get_gtype(value));
  default: return g_value_get_int64(value);
  }
}

void set_integer(GValue* value, gint64 number) {
  switch (fundamental(value)) {
  case G_TYPE_BOOLEAN: return g_value_set_boolean(value, number != 0);
  case G_TYPE_INT: return g_value_set_int(value, static_cast<gint>(number));
  case G_TYPE_UINT: return g_value_set_uint(value, static_cast<guint>(number));
  case G_TYPE_LONG: return g_value_set_long(value, number);
  case G_TYPE_ULONG: return g_value_set_ulong(value, number);
  case G_TYPE_UINT64: return g_value_set_uint64(value, number);
  case G_TYPE_ENUM: return g_value_set_enum(value, static_cast<gint>(number));
  case G_TYPE_FLAGS: return g_value_set_flags(value, static_cast<guint>(number));
  case G_TYPE_POINTER: return g_value_set_gtype(value, number);
  default: return g_value_set_int64(value, number);
  }
}

double get_real(const GValue* value) {
  return G_VALUE_HOLDS_FLOAT(value) ? g_value_get_float(value) : g_value_get_double(value);
}

void set_real(GValue* value, double number) {
  if (G_VALUE_HOLDS_FLOAT(value))
    g_value_set_float(value, static_cast<float>(number));
  else
    g_value_set_double(value, number);
}

void set_pointer(GValue* value, gconstpointer pointer) {
  switch (fundamental(value)) {
  case G_TYPE_STRING: return g_value_set_string(value, static_cast<const char*>(pointer));
  case G_TYPE_BOXED: return g_value_set_boxed(value, pointer);
  case G_TYPE_POINTER: return g_value_set_pointer(value, const_cast<gpointer>(pointer));
  default: return g_value_set_object(value, const_cast<gpointer>(pointer));
  }
}

} // namespace value_detail

Value property_value(gpointer object, const char* name) {
  Value value;
  g_object_get_property(G_OBJECT(object), name, &value);
  return value;
}

std::vector<GParamSpec*> properties_of(gpointer object) {
  guint count = 0;
  GParamSpec** properties = g_object_class_list_properties(G_OBJECT_GET_CLASS(object), &count);
  const ScopeExit release([properties] { g_free(properties); });
  return {properties, properties + count};
}

OptionalText property_as_text(gpointer object, const GParamSpec* property) {
  const Value value = property_value(object, property->name);
  Value text(G_TYPE_STRING);
  return g_value_transform(&value, &text) ? value_get<OptionalText>(&text) : std::nullopt;
}

bool set_property_from_text(gpointer object, GParamSpec* property, const char* text) {
  Value source(G_TYPE_STRING);
  g_value_set_string(&source, text);
  Value value(property->value_type);
  if (!g_value_transform(&source, &value))
    return false;

  const Value current = property_value(object, property->name);
  if (g_param_values_cmp(property, &value, &current) != 0)
    g_object_set_property(G_OBJECT(object), property->name, &value);
  return true;
}
