// ShownVolumes: follows which volumes deserve a row, namely those that are present and removable.
#pragma once

#include "base/signal.h"
#include "vfs/system/korvan-vfs-volume-manager.h"

#include <functional>
#include <unordered_map>

class ShownVolumes {
public:
  struct Listener {
    std::function<void(KorvanVfsVolume*)> appeared;
    std::function<void(KorvanVfsVolume*)> changed;
    std::function<void(KorvanVfsVolume*)> vanished;
  };

  // The volumes that are there already appear at once.
  void start(Listener listener);
  KorvanVfsVolumeManager* manager() const { return manager_; }

private:
  struct Known {
    Connection on_changed;
    bool shown = false;
  };

  void add(ListView<KorvanVfsVolume> volumes);
  void remove(ListView<KorvanVfsVolume> volumes);
  void update(KorvanVfsVolume* volume);

  Listener listener_;
  Ref<KorvanVfsVolumeManager> manager_ = korvan_vfs_volume_manager_get_default();
  std::unordered_map<Ref<KorvanVfsVolume>, Known, ByIdentity, ByIdentity> known_;
  Connections on_manager_;
};

// Null while the volume has no mount point, or that does not exist.
struct KorvanFile;
Ref<KorvanFile> mount_point_file(KorvanVfsVolume* volume);
