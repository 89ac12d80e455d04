#include "vfs/apps/application-list.h"

#include "base/error.h"
#include "base/files.h"

#include <algorithm>

namespace {

// The value ends at the first blank.
Strings parse_ids(std::string_view value) {
  const auto* end = std::ranges::find_if(value, [](char c) { return !g_ascii_isgraph(c); });
  Strings ids;
  for (const std::string_view id : split({value.begin(), end}, ';'))
    if (!id.empty())
      ids.emplace_back(id);
  return ids;
}

} // namespace

std::optional<ApplicationList> read_application_list(const char* path, GError** error,
                                                     const TypeNamer& name_of) {
  Error failure;
  const std::string content = read_file(path, failure.out()).value_or("");
  if (failure && !failure.matches(G_FILE_ERROR_NOENT)) {
    failure.propagate(error);
    return std::nullopt;
  }

  ApplicationList list;
  for (const std::string_view raw_line : split(content, '\n')) {
    const std::string_view line = trimmed(raw_line);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || !g_ascii_islower(line.front()))
      continue;
    if (Strings ids = parse_ids(line.substr(equals + 1)); !ids.empty())
      list[name_of(std::string(line.substr(0, equals)))] = std::move(ids);
  }
  return list;
}

bool can_be_listed(const char* type) {
  return g_ascii_islower(*type) && !strpbrk(type, "=\n");
}

std::string format_defaults_list(const ApplicationList& list) {
  std::string text = "[Default Applications]\n";
  for (const auto& [type, ids] : list)
    if (!ids.empty())
      text += type + "=" + join(ids, ";") + "\n";
  return text;
}
