// ZelkRcSimple: the back end of ZelkRc over a single file.
#pragma once

#include "util/named-list.h"
#include "util/zelk-rc-back-end.h"

#include <forward_list>
#include <map>

class ZelkRcSimple final : public ZelkRc {
public:
  // Starts empty.
  ZelkRcSimple(std::string filename, bool is_readonly);

  const std::string& filename() const { return filename_; }

  // False when the file cannot be read, or holds more than `size_limit` bytes.
  bool load(size_t size_limit = std::numeric_limits<size_t>::max());
  void parse(std::string_view text);
  std::string to_text() const;

  void flush() override;
  void rollback() override { dirty_ = false; }
  bool is_dirty() const override { return dirty_; }

  Strings groups() const override { return groups_.names(); }
  std::optional<Strings> entries(const char* group) const override;
  const char* current_group() const override { return current_->name.c_str(); }
  bool has_group(const char* group) const override { return groups_.find(group) != nullptr; }
  void set_group(const char* group) override { current_ = &groups_.find_or_append(group); }
  void delete_group(const char* group) override;

  const char* read_entry(const char* key, bool translated) const override;
  void write_entry(const char* key, const char* value) override;
  void delete_entry(const char* key) override;

private:
  struct Entry {
    std::string name;
    const char* value = nullptr;
    std::map<std::string, const char*> translations;
  };

  struct Group {
    std::string name;
    NamedList<Entry> entries;
  };

  void assign(const char*& slot, std::string value);
  void add_translation(const std::string& key, const std::string& value_locale, std::string value);
  unsigned score(const std::string& value_locale) const;

  std::string filename_;
  // Every value that there ever was, since a reader may still hold one that has been replaced.
  std::forward_list<std::string> values_;
  NamedList<Group> groups_;
  Group* current_;
  bool dirty_ = false;
};
