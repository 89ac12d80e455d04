// KorvanVfsMimeProvider: the shared MIME-info database of one folder.
#pragma once

#include "base/text.h"

#include <functional>
#include <span>

// Type names in the answers are borrowed from the provider, and null means no answer.
class KorvanVfsMimeProvider {
public:
  struct MagicMatch {
    const char* type = nullptr;
    guint32 priority = 0;
  };

  // The types of the lines that give one pattern, in the order of the lines. Empty means no answer.
  using Types = std::vector<const char*>;
  using TypeFilter = std::function<bool(const char* type)>;

  virtual ~KorvanVfsMimeProvider() = default;

  MagicMatch lookup_data(std::string_view data) const {
    return lookup_data_among(data, [](const char*) { return true; });
  }
  // The best match of the data whose type passes the filter.
  virtual MagicMatch lookup_data_among(std::string_view data, const TypeFilter& wanted) const = 0;
  // A pattern without wildcards that equals the name.
  virtual Types lookup_literal(const char* name) const = 0;
  // `suffix` is the name from a stop character on.
  virtual Types lookup_suffix(const char* suffix, bool ignore_case) const = 0;
  // The first of the remaining patterns that matches the name.
  virtual Types lookup_glob(const char* name) const = 0;
  virtual const char* lookup_alias(const char* alias) const = 0;
  // Fills the front of `parents` with the direct parents, and tells how many.
  virtual size_t get_parents(const char* type, std::span<const char*> parents) const = 0;
  // The ASCII characters that a suffix can begin with.
  virtual std::string get_stop_characters() const = 0;
  // How many leading bytes of a file the magic rules can look at.
  virtual size_t get_max_buffer_extents() const = 0;
};

// Whether `value` lies in the data at one of the `range` positions from `start` on. The mask is
// empty, or as long as the value.
bool find_magic_value(std::string_view data, size_t start, size_t range, std::string_view value,
                      std::string_view mask);

// Character by character, the way that patterns are stored.
std::string lower_cased(const char* name);
