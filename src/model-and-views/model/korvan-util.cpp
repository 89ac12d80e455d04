#include "model-and-views/model/korvan-util.h"

#include "base/kit.h"
#include "widgets/vyo-string.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int days_per_week = 7;
constexpr auto by_function_and_data = GSignalMatchType(G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA);

const char* text_of(const GValue* value) {
  return or_empty(g_value_get_string(value));
}

void text_to_boolean(const GValue* text, GValue* result) {
  g_value_set_boolean(result, std::strcmp(text_of(text), "FALSE") != 0);
}

void text_to_int(const GValue* text, GValue* result) {
  const long number = std::strtol(text_of(text), nullptr, 10);
  g_value_set_int(result, int(std::clamp<long>(number, G_MININT, G_MAXINT)));
}

void text_to_uint(const GValue* text, GValue* result) {
  const unsigned long number = std::strtoul(text_of(text), nullptr, 10);
  g_value_set_uint(result, guint(std::min<unsigned long>(number, G_MAXUINT)));
}

// A text that names no value gives the last one.
void text_to_enum(const GValue* text, GValue* result) {
  auto* klass = static_cast<GEnumClass*>(g_type_class_ref(G_VALUE_TYPE(result)));
  const ScopeExit release([klass] { g_type_class_unref(klass); });
  if (const GEnumValue* named = g_enum_get_value_by_name(klass, text_of(text)))
    g_value_set_enum(result, named->value);
  else if (klass->n_values > 0)
    g_value_set_enum(result, klass->values[klass->n_values - 1].value);
}

void offer_transformation(GType type, GValueTransform transform) {
  if (!g_value_type_transformable(G_TYPE_STRING, type))
    g_value_register_transform_func(G_TYPE_STRING, type, transform);
}

// Counts calendar days, which differ in length when the clocks change.
gint64 day_number(const tm& local) {
  constexpr gint64 seconds_per_day = 24L * 60 * 60;
  tm midnight{};
  midnight.tm_year = local.tm_year;
  midnight.tm_mon = local.tm_mon;
  midnight.tm_mday = local.tm_mday;
  return timegm(&midnight) / seconds_per_day;
}

const char* relative_format(const tm& local, bool with_time) {
  const time_t now = time(nullptr);
  tm today{};
  localtime_r(&now, &today);

  const gint64 days_ago = day_number(today) - day_number(local);
  if (days_ago == 0)
    return with_time ? _("Today at %X") : _("Today");
  if (days_ago == 1)
    return with_time ? _("Yesterday at %X") : _("Yesterday");
  if (days_ago > 1 && days_ago < days_per_week)
    return with_time ? _("%A at %X") : "%A";
  return with_time ? _("%x at %X") : "%x";
}

const char* time_format(const tm& local, KorvanDateStyle style) {
  switch (style) {
  case KORVAN_DATE_STYLE_LONG: return "%c";
  case KORVAN_DATE_STYLE_ISO: return "%Y-%m-%d %H:%M:%S";
  default: return relative_format(local, style == KORVAN_DATE_STYLE_SHORT);
  }
}

} // namespace

void korvan_g_initialize_transformations() {
  offer_transformation(G_TYPE_BOOLEAN, text_to_boolean);
  offer_transformation(G_TYPE_INT, text_to_int);
  offer_transformation(G_TYPE_UINT, text_to_uint);
  g_value_register_transform_func(G_TYPE_STRING, G_TYPE_ENUM, text_to_enum);
}

bool korvan_util_looks_like_an_uri(const char* text) {
  return own(g_uri_parse_scheme(text)) != nullptr;
}

std::string korvan_util_humanize_file_time(time_t time, KorvanDateStyle style) {
  tm local{};
  if (time == 0 || !localtime_r(&time, &local))
    return _("Unknown");
  return vyo_strdup_strftime(time_format(local, style), &local).value_or("");
}

time_t korvan_util_time_from_rfc3339(const char* text) {
  tm local{};
  if (!strptime(text, "%FT%T", &local))
    return 0;
  local.tm_isdst = -1;
  return mktime(&local);
}

void korvan_g_signal_handlers_disconnect_by_func(gpointer instance, GCallback function,
                                                 gpointer data) {
  g_signal_handlers_disconnect_matched(instance, by_function_and_data, 0, 0, nullptr,
                                       std::bit_cast<gpointer>(function), data);
}

void korvan_g_signal_handlers_block_by_func(gpointer instance, GCallback function, gpointer data) {
  g_signal_handlers_block_matched(instance, by_function_and_data, 0, 0, nullptr,
                                  std::bit_cast<gpointer>(function), data);
}

void korvan_g_signal_handlers_unblock_by_func(gpointer instance, GCallback function,
                                              gpointer data) {
  g_signal_handlers_unblock_matched(instance, by_function_and_data, 0, 0, nullptr,
                                    std::bit_cast<gpointer>(function), data);
}
