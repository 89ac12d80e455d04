#include "window-and-dialogs/side-panes/shown-volumes.h"

#include "model-and-views/model/korvan-file.h"

void ShownVolumes::start(Listener listener) {
  listener_ = std::move(listener);
  on_manager_ +=
      connect_signal(manager_, "volumes-added", [this](GList* volumes) { add(volumes); });
  on_manager_ +=
      connect_signal(manager_, "volumes-removed", [this](GList* volumes) { remove(volumes); });
  add(korvan_vfs_volume_manager_get_volumes(manager_));
}

void ShownVolumes::add(ListView<KorvanVfsVolume> volumes) {
  for (KorvanVfsVolume* volume : volumes) {
    known_[share(volume)].on_changed =
        connect_signal(volume, "changed", [this, volume] { update(volume); });
    update(volume);
  }
}

void ShownVolumes::remove(ListView<KorvanVfsVolume> volumes) {
  for (KorvanVfsVolume* volume : volumes)
    if (const auto entry = known_.extract(share(volume)); entry && entry.mapped().shown)
      listener_.vanished(volume);
}

void ShownVolumes::update(KorvanVfsVolume* volume) {
  const bool shown = korvan_vfs_volume_is_present(volume) && korvan_vfs_volume_is_removable(volume);
  const bool was_shown = std::exchange(known_[share(volume)].shown, shown);
  if (shown)
    (was_shown ? listener_.changed : listener_.appeared)(volume);
  else if (was_shown)
    listener_.vanished(volume);
}

Ref<KorvanFile> mount_point_file(KorvanVfsVolume* volume) {
  KorvanVfsPath* path = korvan_vfs_volume_get_mount_point(volume);
  return path ? korvan_file_get_for_path(path) : nullptr;
}
