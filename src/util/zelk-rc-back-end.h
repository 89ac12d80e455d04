// What a back end of ZelkRc provides. Group names are never null here, and a read-only rc is
// never asked to write or to flush.
#pragma once

#include "util/zelk-rc.h"

inline constexpr char unnamed_rc_group[] = "[NULL]";

struct ZelkRc {
  explicit ZelkRc(bool is_readonly) : readonly(is_readonly) {}
  ZelkRc(const ZelkRc&) = delete;
  ZelkRc& operator=(const ZelkRc&) = delete;
  virtual ~ZelkRc() = default;

  virtual void flush() = 0;
  virtual void rollback() = 0;
  virtual bool is_dirty() const = 0;

  virtual Strings groups() const = 0;
  virtual std::optional<Strings> entries(const char* group) const = 0;
  virtual const char* current_group() const = 0;
  virtual bool has_group(const char* group) const = 0;
  virtual void set_group(const char* group) = 0;
  virtual void delete_group(const char* group) = 0;

  virtual const char* read_entry(const char* key, bool translated) const = 0;
  virtual void write_entry(const char* key, const char* value) = 0;
  virtual void delete_entry(const char* key) = 0;

  const bool readonly;
  // Translations are chosen for this one. Absent in the C locale.
  OptionalText locale;
};
