#include "vfs/apps/application-registry.h"

#include "base/kit.h"
#include "util/zelk-utils.h"
#include "vfs/apps/desktop-entries.h"
#include "vfs/system/extra-resource.h"
#include "vfs/system/korvan-vfs-exec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr guint cleaner_interval_ms = 5 * 60 * 1000;

bool run_cleaner() {
  korvan_vfs_spawn_async(nullptr, {"sorbanel-vfs-mime-cleaner-1"}, nullptr, G_SPAWN_DEFAULT,
                         nullptr, nullptr);
  return G_SOURCE_CONTINUE;
}

// The file name becomes a desktop id, which has to survive in the application lists.
std::string id_stem(std::string name) {
  std::ranges::replace_if(
      name, [](char c) { return !g_ascii_isgraph(c) || c == '/' || c == ';'; }, '_');
  return name + usercreated_mark;
}

std::string entry_line(const char* key, std::string_view value) {
  std::string line = std::string(key) + "=";
  for (const char character : value)
    line += character == '\n' ? "\\n" : std::string(1, character);
  return line + "\n";
}

std::string entry_text(KorvanVfsMimeInfo* info, const char* name, const char* exec) {
  return "[Desktop Entry]\nEncoding=UTF-8\nType=Application\nNoDisplay=true\n" +
         entry_line("Name", name) + entry_line("Exec", exec) +
         entry_line("MimeType", korvan_vfs_mime_info_get_name(info));
}

// Under the first name that is free. Sets errno on failure.
OptionalText create_entry(const std::string& stem, const std::string& text) {
  for (unsigned number = 0;; ++number) {
    const std::string path = stem + (number ? format_text("-%u", number) : "") + ".desktop";
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE));
    if (!file && errno == EEXIST)
      continue;
    if (!file)
      return std::nullopt;
    if (write_all(file.get(), text) && file.close())
      return path;
    const int code = errno;
    unlink(path.c_str());
    errno = code;
    return std::nullopt;
  }
}

Ref<KorvanVfsMimeApplication> load_entry(const std::string& path, GError** error) {
  const std::string desktop_id = take_text(g_path_get_basename(path.c_str()));
  auto application = korvan_vfs_mime_application_new_from_file(path.c_str(), desktop_id.c_str());
  if (!application)
    g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_IO, _("Failed to load application from file %s"),
                path.c_str());
  return application;
}

} // namespace

RefList<KorvanVfsMimeApplication> ApplicationRegistry::all_for(KorvanVfsMimeInfo* info) {
  const std::lock_guard lock(mutex_);
  RefList<KorvanVfsMimeApplication> applications;
  TextSet commands;
  for (const std::string& id : ids_for(info)) {
    KorvanVfsMimeApplication* application = application_for(id);
    if (application && commands.emplace(korvan_vfs_mime_handler_get_command(application)).second)
      applications.push_back(application);
  }
  return applications;
}

Ref<KorvanVfsMimeApplication> ApplicationRegistry::default_for(KorvanVfsMimeInfo* info) {
  const std::lock_guard lock(mutex_);
  for (const std::string& id : ids_for(info))
    if (KorvanVfsMimeApplication* application = application_for(id))
      return share(application);
  return nullptr;
}

bool ApplicationRegistry::set_default(KorvanVfsMimeInfo* info,
                                      KorvanVfsMimeApplication* application, GError** error) {
  const char* type = korvan_vfs_mime_info_get_name(info);
  if (!can_be_listed(type))
    return set_errno_error(error, EINVAL);

  const std::lock_guard lock(mutex_);
  load();
  ListFile& file = defaults_.front();
  const std::string folder = take_text(g_path_get_dirname(file.path.c_str()));
  // Another process may have written the file since the monitor last spoke.
  if (!zelk_mkdirhier(folder.c_str(), S_IRWXU, error) || !reload(file, error))
    return false;

  const char* id = korvan_vfs_mime_application_get_desktop_id(application);
  Strings& ids = file.list[type];
  std::erase(ids, id);
  ids.insert(ids.begin(), id);
  return replace_file(file.path.c_str(), format_defaults_list(file.list), error);
}

Ref<KorvanVfsMimeApplication> ApplicationRegistry::add(KorvanVfsMimeInfo* info, const char* name,
                                                       const char* exec, GError** error) {
  const OptionalText folder = user_applications_folder();
  const OptionalText path =
      folder ? create_entry(join_path(*folder, id_stem(name)), entry_text(info, name, exec))
             : std::nullopt;
  if (!path) {
    set_errno_error(error, folder ? errno : ENOTDIR);
    return nullptr;
  }

  auto application = update_installed(*folder, error) ? load_entry(*path, error) : nullptr;
  if (!application)
    unlink(path->c_str());
  return application;
}

bool ApplicationRegistry::remove(KorvanVfsMimeApplication* application, GError** error) {
  if (!korvan_vfs_mime_application_is_usercreated(application))
    return set_errno_error(error, EINVAL);
  const OptionalText folder = user_applications_folder();
  if (!folder)
    return set_errno_error(error, ENOTDIR);

  const std::string path =
      join_path(*folder, korvan_vfs_mime_application_get_desktop_id(application));
  if (unlink(path.c_str()) == 0)
    return update_installed(*folder, error);
  g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_INVAL, _("Failed to remove \"%s\": %s"),
              path.c_str(), g_strerror(errno));
  return false;
}

// The caller shows the change at once, long before the monitor reports it.
bool ApplicationRegistry::update_installed(const std::string& folder, GError** error) {
  if (!update_desktop_database(folder, error))
    return false;
  const std::lock_guard lock(mutex_);
  applications_.clear();
  if (!installed_.empty())
    reload(installed_.front());
  return true;
}

void ApplicationRegistry::load() {
  if (cleaner_.active())
    return;
  for (const std::string& folder : extra_resource_dirs(ZELK_RESOURCE_DATA)) {
    follow(defaults_, join_path(folder, "applications/defaults.list"));
    follow(installed_, join_path(folder, "applications/mimeinfo.cache"));
  }
  cleaner_.start_timeout(
      cleaner_interval_ms, [] { return run_cleaner(); }, G_PRIORITY_LOW);
}

void ApplicationRegistry::follow(ListFiles& files, std::string path) {
  ListFile& file = files.emplace_back();
  file.path = std::move(path);
  if (const Ref<KorvanVfsPath> watched = korvan_vfs_path_new(file.path.c_str(), nullptr))
    file.watch = MonitorWatch::file(watched, [this, &files, &file](auto, auto) {
      const std::lock_guard lock(mutex_);
      reload(file);
      if (&files == &installed_)
        applications_.clear();
    });
  reload(file);
}

bool ApplicationRegistry::reload(ListFile& file, GError** error) {
  auto list = read_application_list(file.path.c_str(), error, [this](const std::string& type) {
    return korvan_vfs_mime_info_get_name(types_.named(type.c_str()));
  });
  file.list = list.value_or(ApplicationList());
  return list.has_value();
}

// In the order of preference, with repeats.
Strings ApplicationRegistry::ids_for(KorvanVfsMimeInfo* info) {
  load();
  Strings ids;
  const auto lineage = types_.lineage(info);
  for (const ListFiles* files : {&defaults_, &installed_})
    for (const KorvanVfsMimeInfo* type : lineage)
      for (const ListFile& file : *files)
        if (const auto line = file.list.find(korvan_vfs_mime_info_get_name(type));
            line != file.list.end())
          ids.insert(ids.end(), line->second.begin(), line->second.end());
  return ids;
}

KorvanVfsMimeApplication* ApplicationRegistry::application_for(const std::string& desktop_id) {
  if (const auto known = applications_.find(desktop_id); known != applications_.end())
    return known->second;
  const auto application = korvan_vfs_mime_application_new_from_desktop_id(desktop_id.c_str());
  if (application)
    applications_.emplace(desktop_id, application);
  return application;
}
