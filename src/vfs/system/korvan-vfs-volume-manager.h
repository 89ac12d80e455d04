// KorvanVfsVolumeManager: the list of volumes. Its only back end never has any. GUI thread only.
//
// Signals: "volumes-added" and "volumes-removed" (GList* volumes); "volume-mounted",
// "volume-pre-unmount" and "volume-unmounted" (KorvanVfsVolume*).
#pragma once

#include "vfs/info/korvan-vfs-info.h"
#include "vfs/system/korvan-vfs-volume.h"

struct KorvanVfsVolumeManager;

struct KorvanVfsVolumeManagerClass : GObjectClass {
  KorvanVfsVolume* (*get_volume_by_info)(KorvanVfsVolumeManager* manager,
                                         const KorvanVfsInfo* info);

  void (*volumes_added)(KorvanVfsVolumeManager* manager, GList* volumes);
  void (*volumes_removed)(KorvanVfsVolumeManager* manager, GList* volumes);
  void (*volume_mounted)(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume);
  void (*volume_pre_unmount)(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume);
  void (*volume_unmounted)(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume);
};

struct KorvanVfsVolumeManager : GObject {
  using Class = KorvanVfsVolumeManagerClass;
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsVolumeManager, korvan_vfs_volume_manager, KORVAN_VFS, VOLUME_MANAGER)

Ref<KorvanVfsVolumeManager> korvan_vfs_volume_manager_get_default();

ListView<KorvanVfsVolume> korvan_vfs_volume_manager_get_volumes(KorvanVfsVolumeManager* manager);
// The mounted volume that holds the file, or null.
KorvanVfsVolume* korvan_vfs_volume_manager_get_volume_by_info(KorvanVfsVolumeManager* manager,
                                                              const KorvanVfsInfo* info);

// For subclasses.
void korvan_vfs_volume_manager_add(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume);
void korvan_vfs_volume_manager_remove(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume);
