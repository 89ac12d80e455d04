/*
 * Collects the desktop entries found under "Korvan/sendto" in the data folders, plus a mail entry
 * built in memory, and picks out those that accept a given selection. Nothing is read until the
 * first query with files. A query that finds the map of handlers empty fills it first, and a
 * change in a watched folder only clears the map, so the next query reads the entries again.
 */
#include "model-and-views/application/korvan-sendto-model.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"
#include "vfs/apps/korvan-vfs-mime-application.h"
#include "vfs/monitor/monitor-watch.h"
#include "vfs/system/extra-resource.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* handlers_folder = "Korvan/sendto";
constexpr const char* mail_handler_id = "sorbanel-sendto-email.desktop";
// An installed entry of this name would offer mail a second time.
constexpr const char* superseded_id = "korvan-sendto-email.desktop";

bool has_one_of(KorvanFile* file, const Strings& mime_types) {
  return std::ranges::any_of(mime_types, [file](const std::string& type) {
    return korvanx_file_info_has_mime_type(KORVANX_FILE_INFO(file), type.c_str());
  });
}

// The flags are tested before the types, which need a pass over the files. A handler without a
// type list takes any file; otherwise each file must match at least one type. With "image/png" and
// "image/jpeg", a PNG and a JPEG together pass, but a text file among them rules the handler out.
bool accepts(KorvanVfsMimeApplication* handler, ListView<KorvanFile> files, bool any_in_trash) {
  const KorvanVfsMimeHandlerFlags flags = korvan_vfs_mime_handler_get_flags(handler);
  if (!(flags & KORVAN_VFS_MIME_HANDLER_SUPPORTS_MULTI) && !files.has_one())
    return false;
  if (!(flags & KORVAN_VFS_MIME_HANDLER_SUPPORTS_URIS) && any_in_trash)
    return false;
  const Strings& types = korvan_vfs_mime_application_get_mime_types(handler);
  return types.empty() ||
         std::ranges::all_of(files, [&types](KorvanFile* file) { return has_one_of(file, types); });
}

} // namespace

struct KorvanSendtoModel::State : StateOf<KorvanSendtoModel> {
  using StateOf::StateOf;

  // By desktop id. Empty until it is needed, and again after a change on the disk.
  std::map<std::string, Ref<KorvanVfsMimeApplication>> handlers;
  // The callbacks capture `this`, so the watches belong to the state. A list that isn't empty also
  // tells load() not to set them up again.
  std::vector<MonitorWatch> watches;

  void watch_folders() {
    for (const std::string& data_folder : extra_resource_dirs(ZELK_RESOURCE_DATA))
      if (const Ref<KorvanVfsPath> path =
              korvan_vfs_path_new(join_path(data_folder, handlers_folder).c_str(), nullptr))
        watches.push_back(MonitorWatch::directory(
            path, [this](KorvanVfsMonitorEvent, KorvanVfsPath*) { handlers.clear(); }));
  }

  void add(Ref<KorvanVfsMimeApplication> handler) {
    // emplace() keeps the handler that came first under an id and drops later ones. As load() adds
    // the mail entry before any file, an installed entry with the same id can't replace it.
    if (handler)
      handlers.emplace(korvan_vfs_mime_application_get_desktop_id(handler), handler);
  }

  // The watches are set up before the folders are read, so a change made during the reading can
  // still clear the map afterwards.
  void load() {
    if (watches.empty())
      watch_folders();

    const KorvanVfsVirtualDesktopEntry mail{_("Mail Recipient"), "internet-mail",
                                            "sorbanel-sendto-email %F", nullptr};
    add(korvan_vfs_mime_application_new_from_file_virtual(nullptr, mail_handler_id, &mail));

    for (const std::string& name : extra_resource_match(
             ZELK_RESOURCE_DATA, join_path(handlers_folder, "*.desktop").c_str(), true)) {
      // "Korvan/sendto/a.desktop" gives "a.desktop". Without a slash, rfind() returns npos, and
      // adding 1 wraps to 0, which keeps the whole name.
      const std::string id = name.substr(name.rfind('/') + 1);
      if (const OptionalText path = extra_resource_lookup(ZELK_RESOURCE_DATA, name.c_str());
          path && id != superseded_id)
        add(korvan_vfs_mime_application_new_from_file(path->c_str(), id.c_str()));
    }
  }

  RefList<KorvanVfsMimeHandler> matching(ListView<KorvanFile> files, bool any_in_trash) {
    if (handlers.empty())
      load();
    RefList<KorvanVfsMimeHandler> accepting;
    // The map is sorted by id, and this gives the result its promised order.
    for (const auto& [id, handler] : handlers)
      if (accepts(handler, files, any_in_trash))
        accepting.push_back(handler.get());
    return accepting;
  }
};

GType korvan_sendto_model_get_type() {
  static const GType type = register_type<KorvanSendtoModel>("KorvanSendtoModel", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanSendtoModel> korvan_sendto_model_get_default() {
  return shared_instance<KorvanSendtoModel>(korvan_sendto_model_get_type());
}

RefList<KorvanVfsMimeHandler> korvan_sendto_model_get_matching(KorvanSendtoModel* model,
                                                               ListView<KorvanFile> files,
                                                               bool any_in_trash) {
  g_return_val_if_fail(KORVAN_IS_SENDTO_MODEL(model), RefList<KorvanVfsMimeHandler>());
  // all_of() holds for an empty list, so without this test an empty selection would match handlers
  // that support several files and have no need of a type.
  return files.empty() ? RefList<KorvanVfsMimeHandler>()
                       : model->state->matching(files, any_in_trash);
}
