#include "util/zelk-resource.h"

#include "base/files.h"
#include "util/zelk-utils.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <array>

namespace {

struct ResourceFolders {
  std::string save;
  Strings search;
};

using Tables = std::array<ResourceFolders, zelk_resource_type_count>;

std::string in_home(const char* name) {
  return join_path(zelk_get_homedir(), name);
}

std::string prepare_home(const char* variable, const char* fallback) {
  const char* value = g_getenv(variable);
  std::string folder = is_empty(value) ? in_home(fallback) : value;
  if (!zelk_mkdirhier(folder.c_str(), S_IRWXU, nullptr))
    g_warning("Invalid %s directory `%s', program may behave incorrectly.", variable,
              folder.c_str());
  return folder;
}

Strings system_folders(const char* variable, const char* fallback) {
  const char* value = g_getenv(variable);
  Strings folders;
  for (const std::string_view folder : split(value ? value : fallback, ':'))
    if (folder.starts_with('/'))
      folders.emplace_back(folder);
  return folders;
}

Strings subfolders(const Strings& folders, const char* name) {
  Strings result;
  for (const std::string& folder : folders)
    result.push_back(join_path(folder, name));
  return result;
}

ResourceFolders make_folders(const std::string& save, std::initializer_list<Strings> others) {
  Strings search{save};
  for (const Strings& folders : others)
    search.insert(search.end(), folders.begin(), folders.end());
  for (std::string& folder : search)
    while (folder.size() > 1 && folder.ends_with('/'))
      folder.pop_back();
  return {save, merged(std::move(search))};
}

Tables build_tables() {
  Tables tables;
  tables[ZELK_RESOURCE_CACHE] = make_folders(prepare_home("XDG_CACHE_HOME", ".cache"), {});
  const ResourceFolders& data = tables[ZELK_RESOURCE_DATA] = make_folders(
      prepare_home("XDG_DATA_HOME", ".local/share"),
      {system_folders("XDG_DATA_DIRS", "/usr/share:/usr/local/share"), {"/usr/share"}});
  tables[ZELK_RESOURCE_CONFIG] =
      make_folders(prepare_home("XDG_CONFIG_HOME", ".config"),
                   {system_folders("XDG_CONFIG_DIRS", "/etc/xdg:/etc/zelk4"), {"/etc/xdg"}});
  tables[ZELK_RESOURCE_ICONS] = make_folders(
      join_path(data.save, "icons"),
      {{in_home(".icons")},
       subfolders(data.search, "icons"),
       {"/usr/share/pixmaps", "/usr/local/share/pixmaps", "/usr/share/share/pixmaps"}});
  tables[ZELK_RESOURCE_THEMES] =
      make_folders(in_home(".themes"), {subfolders(data.search, "themes")});
  return tables;
}

ResourceFolders& folders_of(ZelkResourceType type) {
  static Tables tables = build_tables();
  return tables[type];
}

// A name that ends in '/' asks for a folder.
bool resource_exists(const std::string& path) {
  return g_file_test(path.c_str(),
                     path.ends_with('/') ? G_FILE_TEST_IS_DIR : G_FILE_TEST_IS_REGULAR);
}

void collect_matches(const std::string& root, const std::string& prefix, std::string_view pattern,
                     Strings& matches) {
  const Owned<GDir> folder(g_dir_open(join_path(root, prefix).c_str(), 0, nullptr));
  if (!folder || pattern.empty() || pattern.starts_with('/'))
    return;

  const size_t slash = pattern.find('/');
  const bool wants_folder = slash != pattern.npos;
  const std::string glob(pattern.substr(0, slash));
  const std::string_view rest = wants_folder ? pattern.substr(slash + 1) : "";

  while (const char* entry = g_dir_read_name(folder.get())) {
    const std::string name = prefix + entry + (wants_folder ? "/" : "");
    if (fnmatch(glob.c_str(), entry, 0) != 0 || !resource_exists(join_path(root, name)))
      continue;
    if (rest.empty())
      matches.push_back(name);
    else
      collect_matches(root, name, rest, matches);
  }
}

} // namespace

Strings _zelk_resource_lookup_in(const Strings& folders, std::string_view name) {
  Strings found;
  for (const std::string& folder : folders)
    if (std::string path = join_path(folder, name); resource_exists(path))
      found.push_back(std::move(path));
  return found;
}

Strings _zelk_resource_match_in(const Strings& folders, std::string_view pattern) {
  Strings matches;
  for (const std::string& folder : folders)
    collect_matches(folder, "", pattern, matches);
  return matches;
}

Strings zelk_resource_dirs(ZelkResourceType type) {
  g_return_val_if_fail(TYPE_VALID(type), Strings());
  return folders_of(type).search;
}

OptionalText zelk_resource_lookup(ZelkResourceType type, const char* filename) {
  g_return_val_if_fail(TYPE_VALID(type), std::nullopt);
  g_return_val_if_fail(filename != nullptr && strlen(filename) > 0, std::nullopt);

  const Strings found = zelk_resource_lookup_all(type, filename);
  return found.empty() ? OptionalText() : found.front();
}

Strings zelk_resource_lookup_all(ZelkResourceType type, const char* filename) {
  g_return_val_if_fail(TYPE_VALID(type), Strings());
  g_return_val_if_fail(filename != nullptr && strlen(filename) > 0, Strings());
  return _zelk_resource_lookup_in(folders_of(type).search, filename);
}

Strings zelk_resource_match(ZelkResourceType type, const char* pattern, bool unique) {
  g_return_val_if_fail(TYPE_VALID(type), Strings());
  g_return_val_if_fail(pattern != nullptr, Strings());

  Strings matches = _zelk_resource_match_in(folders_of(type).search, pattern);
  return unique ? merged(std::move(matches)) : matches;
}

OptionalText zelk_resource_save_location(ZelkResourceType type, const char* name, bool create) {
  g_return_val_if_fail(TYPE_VALID(type), std::nullopt);

  const std::string& save = folders_of(type).save;
  if (is_empty(name))
    return save;
  std::string path = join_path(save, name);
  if (create && !zelk_mkdirhier(path.substr(0, path.rfind('/') + 1).c_str(), S_IRWXU, nullptr))
    return std::nullopt;
  return path;
}

void zelk_resource_push_path(ZelkResourceType type, const char* path) {
  g_return_if_fail(TYPE_VALID(type));
  g_return_if_fail(path != nullptr);
  folders_of(type).search.emplace_back(path);
}

void zelk_resource_pop_path(ZelkResourceType type) {
  g_return_if_fail(TYPE_VALID(type));
  if (Strings& search = folders_of(type).search; !search.empty())
    search.pop_back();
}
