#include "util/zelk-rc-back-end.h"

#include <cerrno>
#include <utility>

namespace {

const char* group_or_unnamed(const char* group) {
  return group ? group : unnamed_rc_group;
}

const char* delimiter_or_comma(const char* delimiter) {
  return delimiter ? delimiter : ",";
}

} // namespace

void zelk_rc_close(ZelkRc* rc) {
  g_return_if_fail(rc != nullptr);
  zelk_rc_flush(rc);
  delete rc;
}

void zelk_rc_flush(ZelkRc* rc) {
  g_return_if_fail(rc != nullptr);
  if (!rc->readonly)
    rc->flush();
}

void zelk_rc_rollback(ZelkRc* rc) {
  g_return_if_fail(rc != nullptr);
  rc->rollback();
}

bool zelk_rc_is_dirty(const ZelkRc* rc) {
  g_return_val_if_fail(rc != nullptr, false);
  return rc->is_dirty();
}

bool zelk_rc_is_readonly(const ZelkRc* rc) {
  g_return_val_if_fail(rc != nullptr, false);
  return rc->readonly;
}

const char* zelk_rc_get_locale(const ZelkRc* rc) {
  g_return_val_if_fail(rc != nullptr, nullptr);
  return rc->locale ? rc->locale->c_str() : "C";
}

Strings zelk_rc_get_groups(const ZelkRc* rc) {
  g_return_val_if_fail(rc != nullptr, Strings());
  return rc->groups();
}

std::optional<Strings> zelk_rc_get_entries(const ZelkRc* rc, const char* group) {
  g_return_val_if_fail(rc != nullptr, std::nullopt);
  return rc->entries(group_or_unnamed(group));
}

const char* zelk_rc_get_group(const ZelkRc* rc) {
  g_return_val_if_fail(rc != nullptr, nullptr);
  const char* group = rc->current_group();
  return g_str_equal(group, unnamed_rc_group) ? nullptr : group;
}

bool zelk_rc_has_group(const ZelkRc* rc, const char* group) {
  g_return_val_if_fail(rc != nullptr, false);
  return rc->has_group(group_or_unnamed(group));
}

void zelk_rc_set_group(ZelkRc* rc, const char* group) {
  g_return_if_fail(rc != nullptr);
  rc->set_group(group_or_unnamed(group));
}

void zelk_rc_delete_group(ZelkRc* rc, const char* group, bool /*global*/) {
  g_return_if_fail(rc != nullptr);
  rc->delete_group(group_or_unnamed(group));
}

bool zelk_rc_has_entry(const ZelkRc* rc, const char* key) {
  g_return_val_if_fail(rc != nullptr, false);
  g_return_val_if_fail(key != nullptr, false);
  return rc->read_entry(key, false) != nullptr;
}

void zelk_rc_delete_entry(ZelkRc* rc, const char* key, bool /*global*/) {
  g_return_if_fail(rc != nullptr);
  g_return_if_fail(key != nullptr);
  rc->delete_entry(key);
}

const char* zelk_rc_read_entry(const ZelkRc* rc, const char* key, const char* fallback) {
  g_return_val_if_fail(rc != nullptr, nullptr);
  g_return_val_if_fail(key != nullptr, nullptr);
  const char* value = rc->read_entry(key, true);
  return value ? value : fallback;
}

const char* zelk_rc_read_entry_untranslated(const ZelkRc* rc, const char* key,
                                            const char* fallback) {
  g_return_val_if_fail(rc != nullptr, nullptr);
  g_return_val_if_fail(key != nullptr, nullptr);
  const char* value = rc->read_entry(key, false);
  return value ? value : fallback;
}

bool zelk_rc_read_bool_entry(const ZelkRc* rc, const char* key, bool fallback) {
  const char* value = zelk_rc_read_entry(rc, key, nullptr);
  if (!value)
    return fallback;
  const auto is = [&](const char* word) { return g_ascii_strcasecmp(value, word) == 0; };
  return is("on") || is("true") || is("yes");
}

int zelk_rc_read_int_entry(const ZelkRc* rc, const char* key, int fallback) {
  const char* value = zelk_rc_read_entry(rc, key, nullptr);
  if (!value)
    return fallback;
  errno = 0;
  const long number = strtol(value, nullptr, 10);
  return errno == 0 && std::in_range<int>(number) ? static_cast<int>(number) : fallback;
}

std::optional<Strings> zelk_rc_read_list_entry(const ZelkRc* rc, const char* key,
                                               const char* delimiter) {
  const char* value = zelk_rc_read_entry(rc, key, nullptr);
  if (!value)
    return std::nullopt;
  return take_strings(g_strsplit(value, delimiter_or_comma(delimiter), -1));
}

void zelk_rc_write_entry(ZelkRc* rc, const char* key, const char* value) {
  g_return_if_fail(rc != nullptr);
  g_return_if_fail(key != nullptr);
  g_return_if_fail(value != nullptr);
  if (!rc->readonly)
    rc->write_entry(key, value);
}

void zelk_rc_write_bool_entry(ZelkRc* rc, const char* key, bool value) {
  zelk_rc_write_entry(rc, key, value ? "true" : "false");
}

void zelk_rc_write_int_entry(ZelkRc* rc, const char* key, int value) {
  zelk_rc_write_entry(rc, key, std::to_string(value).c_str());
}

void zelk_rc_write_list_entry(ZelkRc* rc, const char* key, const Strings& value,
                              const char* delimiter) {
  zelk_rc_write_entry(rc, key, join(value, delimiter_or_comma(delimiter)).c_str());
}
