// ApplicationRegistry: the half of the MIME database that knows which applications open which type.
#pragma once

#include "base/source.h"
#include "vfs/apps/application-list.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/mime/mime-types.h"
#include "vfs/monitor/monitor-watch.h"

#include <deque>

// The lists are read on first use, and again whenever they change.
class ApplicationRegistry {
public:
  explicit ApplicationRegistry(MimeTypes& types) : types_(types) {}

  RefList<KorvanVfsMimeApplication> all_for(KorvanVfsMimeInfo* info);
  Ref<KorvanVfsMimeApplication> default_for(KorvanVfsMimeInfo* info);
  bool set_default(KorvanVfsMimeInfo* info, KorvanVfsMimeApplication* application, GError** error);

  Ref<KorvanVfsMimeApplication> add(KorvanVfsMimeInfo* info, const char* name, const char* exec,
                                    GError** error);
  bool remove(KorvanVfsMimeApplication* application, GError** error);

private:
  struct ListFile {
    std::string path;
    ApplicationList list;
    MonitorWatch watch;
  };

  // One for each data folder, the user's first.
  using ListFiles = std::deque<ListFile>;

  bool update_installed(const std::string& folder, GError** error);

  // These expect the lock to be held.
  void load();
  void follow(ListFiles& files, std::string path);
  bool reload(ListFile& file, GError** error = nullptr);
  Strings ids_for(KorvanVfsMimeInfo* info);
  KorvanVfsMimeApplication* application_for(const std::string& desktop_id);

  MimeTypes& types_;
  std::mutex mutex_;
  ListFiles defaults_;
  ListFiles installed_;
  TextMap<Ref<KorvanVfsMimeApplication>> applications_;
  Source cleaner_;
};
