/*
 * Answers type lookups from tables that are built once from the texts of "globs", "aliases",
 * "subclasses" and "magic". Each glob pattern goes into one of three tables: plain names and
 * simple suffixes are found by key, while the rest are tried one after another. Answers from these
 * tables point into their strings, so the tables must stay unchanged once the constructor is done.
 */
#include "vfs/mime/korvan-vfs-mime-legacy.h"

#include "base/files.h"
#include "vfs/mime/magic-rules.h"

#include <fnmatch.h>

#include <algorithm>

namespace {

constexpr auto npos = std::string_view::npos;
constexpr const char* wildcards = "*?[";
constexpr const char* white_space = " \t\n\v\f\r";

std::string_view without_indent(std::string_view text) {
  // For blank text the search gives npos, which substr() would reject with an exception; min()
  // turns it into an empty result.
  return text.substr(std::min(text.find_first_not_of(white_space), text.size()));
}

// Without comments, empty lines, indents and line ends.
std::vector<std::string_view> content_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view line : split(text, '\n')) {
    line = without_indent(line);
    if (!line.empty() && !line.starts_with('#'))
      lines.push_back(line.substr(0, line.find('\r')));
  }
  return lines;
}

void for_each_pair(std::string_view text, const auto& visit) {
  for (const std::string_view line : content_lines(text)) {
    const std::string_view first = line.substr(0, line.find_first_of(white_space));
    const std::string_view second = without_indent(line.substr(first.size()));
    // A lone word makes no pair and is dropped.
    if (!second.empty())
      visit(std::string(first), std::string(second));
  }
}

using Types = KorvanVfsMimeProvider::Types;

const char* find_type(const TextMap<std::string>& table, std::string_view key) {
  const auto entry = table.find(key);
  return entry == table.end() ? nullptr : entry->second.c_str();
}

// The lines of one pattern, each type once.
class PatternTypes {
public:
  void add(std::string_view type) {
    if (std::ranges::find(types_, type) == types_.end())
      types_.emplace_back(type);
  }

  // The pointers lead into types_, and another add() could move the strings, so this is for use
  // after loading.
  Types all() const {
    Types types;
    for (const std::string& type : types_)
      types.push_back(type.c_str());
    return types;
  }

private:
  Strings types_;
};

Types find_types(const TextMap<PatternTypes>& table, std::string_view key) {
  const auto entry = table.find(key);
  return entry == table.end() ? Types() : entry->second.all();
}

// The patterns of today's databases are lower-cased, where "Makefile" is meant.
Types as_given_or_lower_cased(const char* name, const auto& lookup) {
  if (Types types = lookup(name); !types.empty())
    return types;
  // "README" is tried as it is and then as "readme". A name that is already lower-case is not
  // looked up twice.
  const std::string lower = lower_cased(name);
  return lower == name ? Types() : lookup(lower.c_str());
}

// Every name of a large folder may come past every pattern, so the plain text in a pattern rules
// most of them out before fnmatch() is asked.
class Glob {
public:
  explicit Glob(std::string_view pattern) : pattern_(pattern) {
    // A backslash escapes the next character, so the raw text could not be compared with a name.
    // The three parts stay empty, pass their tests, and leave the answer to fnmatch().
    if (pattern.find('\\') != npos)
      return;
    // For "*.tar.?z" the head is empty, the inner part is ".tar." and the tail is "z". For
    // "lib*.so" the head is "lib" and the tail is ".so".
    head_ = pattern.substr(0, pattern.find_first_of(wildcards));
    // The closing bracket counts here too, or the tail of "*.[ch]" would be "ch]" and no proper
    // name would end with it.
    tail_ = pattern.substr(pattern.find_last_of("*?[]") + 1);
    if (pattern.starts_with('*'))
      inner_ = pattern.substr(1, pattern.find_first_of(wildcards, 1) - 1);
  }

  // The name is terminated.
  bool matches(std::string_view name) const {
    // The plain tests can only rule a name out; what passes them is settled by fnmatch().
    return name.starts_with(head_) && name.ends_with(tail_) && name.find(inner_) != npos &&
           fnmatch(pattern_.c_str(), name.data(), 0) == 0;
  }

  PatternTypes types;

private:
  std::string pattern_;
  std::string head_;
  std::string inner_;
  std::string tail_;
};

class KorvanVfsMimeLegacy final : public KorvanVfsMimeProvider {
public:
  explicit KorvanVfsMimeLegacy(const MimeTextFiles& files) : magic_(files.magic) {
    for (const std::string_view line : content_lines(files.globs)) {
      const size_t colon = line.find(':');
      // Both sides of the colon must have text: "text/plain:*.txt" gives the type text/plain to
      // the pattern "*.txt".
      if (colon != 0 && colon != npos && colon + 1 < line.size())
        add_pattern(line.substr(colon + 1), line.substr(0, colon));
    }
    for_each_pair(files.aliases, [&](const std::string& alias, std::string type) {
      // A repeated alias keeps its last type, whereas the parents of a type pile up in file order.
      aliases_[alias] = std::move(type);
    });
    for_each_pair(files.subclasses, [&](const std::string& type, std::string parent) {
      parents_[type].push_back(std::move(parent));
    });
  }

  MagicMatch lookup_data_among(std::string_view data, const TypeFilter& wanted) const override {
    return magic_.lookup(data, wanted);
  }

  Types lookup_literal(const char* name) const override {
    return as_given_or_lower_cased(name,
                                   [&](const char* key) { return find_types(literals_, key); });
  }

  Types lookup_suffix(const char* suffix, bool ignore_case) const override {
    // Keys keep the case of the file: the exact lookup of ".C" can find the pattern "*.C", while
    // the one that ignores case asks for ".c".
    return ignore_case ? find_types(suffixes_, lower_cased(suffix)) : find_types(suffixes_, suffix);
  }

  Types lookup_glob(const char* name) const override {
    return as_given_or_lower_cased(name, [&](const char* candidate) {
      // The earliest matching pattern wins, and the name as given is held against all patterns
      // before its lower-cased form is tried.
      for (const Glob& glob : globs_)
        if (glob.matches(candidate))
          return glob.types.all();
      return Types();
    });
  }

  const char* lookup_alias(const char* alias) const override { return find_type(aliases_, alias); }

  size_t get_parents(const char* type, std::span<const char*> parents) const override {
    const auto entry = parents_.find(type);
    // Parents beyond the caller's room are left out: with three known and room for two, the first
    // two are given.
    const size_t count =
        entry == parents_.end() ? 0 : std::min(entry->second.size(), parents.size());
    for (size_t i = 0; i < count; ++i)
      parents[i] = entry->second[i].c_str();
    return count;
  }

  // Each suffix key begins with a dot, because add_pattern() strips just the star from "*.".
  std::string get_stop_characters() const override { return suffixes_.empty() ? "" : "."; }
  size_t get_max_buffer_extents() const override { return magic_.max_extent(); }

private:
  // The file is sorted by falling weight, so the first line for a pattern is the answer where
  // the content cannot choose among its lines.
  void add_pattern(std::string_view pattern, std::string_view type) {
    // "Makefile" becomes a literal, "*.tar.gz" is stored under ".tar.gz", and "*~" and "*.[ch]"
    // become globs.
    if (pattern.find_first_of(wildcards) == npos) {
      literals_[std::string(pattern)].add(type);
    } else if (pattern.starts_with("*.") && pattern.find_first_of(wildcards, 1) == npos) {
      suffixes_[std::string(pattern.substr(1))].add(type);
    } else {
      // The size before the insertion is the index that a new glob will get. A pattern seen before
      // gives its old index, and the type joins that glob. An index stays valid when globs_ grows,
      // where a pointer would not.
      const auto [entry, added] = glob_of_pattern_.try_emplace(std::string(pattern), globs_.size());
      if (added)
        globs_.emplace_back(pattern);
      globs_[entry->second].types.add(type);
    }
  }

  TextMap<PatternTypes> literals_;
  TextMap<PatternTypes> suffixes_;
  std::vector<Glob> globs_;
  TextMap<size_t> glob_of_pattern_;
  TextMap<std::string> aliases_;
  TextMap<Strings> parents_;
  MagicRules magic_;
};

} // namespace

std::unique_ptr<KorvanVfsMimeProvider> korvan_vfs_mime_legacy_new(const char* folder) {
  const auto read = [&](const char* name) { return read_file(join_path(folder, name).c_str()); };
  const OptionalText globs = read("globs");
  if (!globs)
    return nullptr;
  // The fallback texts are temporaries that end with this statement, so the pattern, alias and
  // parent tables store copies.
  return korvan_vfs_mime_legacy_new_for_texts({*globs, read("aliases").value_or(""),
                                               read("subclasses").value_or(""),
                                               read("magic").value_or("")});
}

std::unique_ptr<KorvanVfsMimeProvider>
korvan_vfs_mime_legacy_new_for_texts(const MimeTextFiles& files) {
  return std::make_unique<KorvanVfsMimeLegacy>(files);
}
