/*
 * Keeps a list of volumes, passes their signals on as signals of the manager and finds the volume
 * that a file lies on. The public functions check their arguments and then go to the state or, for
 * the lookup, through the class, where a subclass can put its own. A volume's list entry, its
 * reference and its signal connections begin in add() and end in remove(), and dispose() empties
 * the list by that same route.
 */
#include "vfs/system/korvan-vfs-volume-manager.h"

#include "base/kit.h"

namespace {

struct {
  guint volumes_added;
  guint volumes_removed;
  guint volume_mounted;
  guint volume_pre_unmount;
  guint volume_unmounted;
} signals;

// A folder counts as containing itself, so a mount point belongs to its own volume.
bool contains(const KorvanVfsPath* folder, const KorvanVfsPath* path) {
  return korvan_vfs_path_equal(folder, path) || korvan_vfs_path_is_ancestor(path, folder);
}

// The back end of a system that has no means to find volumes.
GType korvan_vfs_volume_manager_none_get_type() {
  // A GType name can be registered once per process, hence the static. With no class initializer
  // the type keeps the inherited lookup, which returns null for an empty list.
  static const GType type = g_type_register_static_simple(
      korvan_vfs_volume_manager_get_type(), "KorvanVfsVolumeManagerNone",
      sizeof(KorvanVfsVolumeManagerClass), nullptr, sizeof(KorvanVfsVolumeManager), nullptr, {});
  return type;
}

} // namespace

struct KorvanVfsVolumeManager::State : StateOf<KorvanVfsVolumeManager> {
  using StateOf::StateOf;

  static void class_init(Class* klass);
  void dispose();

  void add(KorvanVfsVolume* volume);
  void remove(KorvanVfsVolume* volume);
  KorvanVfsVolume* find_volume(const KorvanVfsInfo* info) const;

  RefList<KorvanVfsVolume> volumes;
  // The keys are bare pointers; the reference that keeps a volume alive is the one in the list.
  std::unordered_map<KorvanVfsVolume*, Connections> relays;
};

void KorvanVfsVolumeManager::State::class_init(Class* klass) {
  klass->get_volume_by_info = method<&State::find_volume>;

  const GType volume = korvan_vfs_volume_get_type();
  // The ids are shared by the whole process and are filled in when the class is first set up,
  // which comes before the first instance and so before the first emit().
  signals = {
      new_class_signal(klass, "volumes-added", &Class::volumes_added, G_TYPE_POINTER),
      new_class_signal(klass, "volumes-removed", &Class::volumes_removed, G_TYPE_POINTER),
      new_class_signal(klass, "volume-mounted", &Class::volume_mounted, volume),
      new_class_signal(klass, "volume-pre-unmount", &Class::volume_pre_unmount, volume),
      new_class_signal(klass, "volume-unmounted", &Class::volume_unmounted, volume),
  };
}

void KorvanVfsVolumeManager::State::dispose() {
  // Each pass unlinks the front volume, so the loop ends, and listeners get one "volumes-removed"
  // per volume.
  while (!volumes.empty()) {
    // The list itself holds one reference, so a higher count means that someone else still holds
    // the volume.
    if (volumes.front()->ref_count > 1)
      g_warning("Attempt detected to finalize the KorvanVfsVolumeManager, while there are still "
                "KorvanVfsVolume instances with a reference count of 2 or more. This usually "
                "presents a bug in the application.");
    remove(volumes.front());
  }
}

void KorvanVfsVolumeManager::State::add(KorvanVfsVolume* volume) {
  // The handler keeps the state and the volume as bare pointers, so the connection must not
  // outlive either of them; that is why it is stored under the volume and erased with it.
  const auto relay = [&](const char* name, guint signal) {
    relays[volume] +=
        connect_signal(volume, name, [this, volume, signal] { emit(self, signal, volume); });
  };
  volumes.push_front(volume);
  relay("mounted", signals.volume_mounted);
  relay("pre-unmount", signals.volume_pre_unmount);
  relay("unmounted", signals.volume_unmounted);
  // Emitted last, so that a handler already finds the volume in the list and with its signals
  // relayed.
  emit(self, signals.volumes_added, RefList<KorvanVfsVolume>{volume});
}

void KorvanVfsVolumeManager::State::remove(KorvanVfsVolume* volume) {
  // It takes over the list's reference.
  RefList<KorvanVfsVolume> removed;
  // This must come before the unlinking: g_list_remove() drops no reference, and `removed` keeps
  // the volume alive until the handlers below have returned. The volume has to be in the list, or
  // a reference would be given up that the list never held.
  removed.adopt_back(volume);
  volumes = RefList<KorvanVfsVolume>::adopt(g_list_remove(volumes.release(), volume));
  relays.erase(volume);
  emit(self, signals.volumes_removed, removed);
}

KorvanVfsVolume* KorvanVfsVolumeManager::State::find_volume(const KorvanVfsInfo* info) const {
  const Ref<KorvanVfsPath> path =
      _korvan_vfs_path_translate(info->path, KORVAN_VFS_PATH_SCHEME_FILE, nullptr);
  // With volumes mounted at "/" and "/media/disk", the file "/media/disk/a" lies in both, and the
  // second wins in whatever order they are listed.
  KorvanVfsVolume* deepest = nullptr;
  for (KorvanVfsVolume* volume : volumes) {
    const KorvanVfsPath* mount_point = korvan_vfs_volume_get_mount_point(volume);
    // A path without a "file" form leaves `path` null, so every volume is skipped and the result
    // is null.
    if (!path || !mount_point || !korvan_vfs_volume_is_mounted(volume))
      continue;
    // Two mount points that both contain the path are nested or equal, so comparing them is enough
    // to find the deeper. Equal ones replace each other, which leaves the one listed last, that
    // is, added first.
    if (contains(mount_point, path) &&
        (!deepest || contains(korvan_vfs_volume_get_mount_point(deepest), mount_point)))
      deepest = volume;
  }
  return deepest;
}

GType korvan_vfs_volume_manager_get_type() {
  static const GType type =
      register_type<KorvanVfsVolumeManager>("KorvanVfsVolumeManager", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanVfsVolumeManager> korvan_vfs_volume_manager_get_default() {
  return shared_instance<KorvanVfsVolumeManager>(korvan_vfs_volume_manager_none_get_type());
}

ListView<KorvanVfsVolume> korvan_vfs_volume_manager_get_volumes(KorvanVfsVolumeManager* manager) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME_MANAGER(manager), nullptr);
  return manager->state->volumes;
}

KorvanVfsVolume* korvan_vfs_volume_manager_get_volume_by_info(KorvanVfsVolumeManager* manager,
                                                              const KorvanVfsInfo* info) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME_MANAGER(manager), nullptr);
  g_return_val_if_fail(info != nullptr, nullptr);
  return class_of(manager)->get_volume_by_info(manager, info);
}

void korvan_vfs_volume_manager_add(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume) {
  g_return_if_fail(KORVAN_VFS_IS_VOLUME_MANAGER(manager));
  g_return_if_fail(KORVAN_VFS_IS_VOLUME(volume));
  // A volume listed twice would relay its signals twice, and one removal would erase the relays of
  // both entries.
  g_return_if_fail(g_list_find(manager->state->volumes.get(), volume) == nullptr);
  manager->state->add(volume);
}

void korvan_vfs_volume_manager_remove(KorvanVfsVolumeManager* manager, KorvanVfsVolume* volume) {
  g_return_if_fail(KORVAN_VFS_IS_VOLUME_MANAGER(manager));
  // Guards the reference that remove() takes over from the list.
  g_return_if_fail(g_list_find(manager->state->volumes.get(), volume) != nullptr);
  manager->state->remove(volume);
}
