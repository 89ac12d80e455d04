// KorvanVfsVolume: the base class of a device that can be mounted. GUI thread only.
//
// Signals: "changed", "mounted", "pre-unmount" and "unmounted", all without arguments.
#pragma once

#include "base/object.h"
#include "vfs/paths/korvan-vfs-path.h"

#include <gtk/gtk.h>

struct KorvanVfsVolume;

// The functions in front of this table call its slots without a null check, apart from the
// optional one, so a concrete subclass has to fill them.
struct KorvanVfsVolumeClass : GObjectClass {
  KorvanVfsVolumeKind (*get_kind)(KorvanVfsVolume* volume);
  const char* (*get_name)(KorvanVfsVolume* volume);
  // A set of flags; the tests for mounted, present and mountable each look at one bit.
  KorvanVfsVolumeStatus (*get_status)(KorvanVfsVolume* volume);
  // May return null, and such a volume is passed over when the volume of a file is sought. Callers
  // do not release the result.
  KorvanVfsPath* (*get_mount_point)(KorvanVfsVolume* volume);
  bool (*is_ejectable)(KorvanVfsVolume* volume);
  // Optional.
  const char* (*lookup_icon_name)(KorvanVfsVolume* volume, GtkIconTheme* icon_theme);
  // For the three operations the returned bool decides whether success is signalled, so it must be
  // true only when the work is done.
  bool (*eject)(KorvanVfsVolume* volume, GtkWidget* window, GError** error);
  bool (*mount)(KorvanVfsVolume* volume, GtkWidget* window, GError** error);
  bool (*unmount)(KorvanVfsVolume* volume, GtkWidget* window, GError** error);

  // The class handlers of the signals, each in the slot that its signal is registered with.
  void (*changed)(KorvanVfsVolume* volume);
  void (*mounted)(KorvanVfsVolume* volume);
  void (*pre_unmount)(KorvanVfsVolume* volume);
  void (*unmounted)(KorvanVfsVolume* volume);
};

struct KorvanVfsVolume : GObject {
  using Class = KorvanVfsVolumeClass;
  // Defined in the source file, so its contents can change without touching this header.
  struct State;
  State* state;
};
DECLARE_TYPE(KorvanVfsVolume, korvan_vfs_volume, KORVAN_VFS, VOLUME)

KorvanVfsVolumeKind korvan_vfs_volume_get_kind(KorvanVfsVolume* volume);
const char* korvan_vfs_volume_get_name(KorvanVfsVolume* volume);
KorvanVfsVolumeStatus korvan_vfs_volume_get_status(KorvanVfsVolume* volume);
KorvanVfsPath* korvan_vfs_volume_get_mount_point(KorvanVfsVolume* volume);

bool korvan_vfs_volume_is_disc(KorvanVfsVolume* volume);
bool korvan_vfs_volume_is_removable(KorvanVfsVolume* volume);
bool korvan_vfs_volume_is_ejectable(KorvanVfsVolume* volume);
bool korvan_vfs_volume_is_mounted(KorvanVfsVolume* volume);
bool korvan_vfs_volume_is_present(KorvanVfsVolume* volume);
bool korvan_vfs_volume_is_mountable(KorvanVfsVolume* volume);

// Yields null only for invalid arguments.
const char* korvan_vfs_volume_lookup_icon_name(KorvanVfsVolume* volume, GtkIconTheme* icon_theme);

// The window, if there is one, shows the watch cursor meanwhile.
bool korvan_vfs_volume_mount(KorvanVfsVolume* volume, GtkWidget* window, GError** error);
// Emits "pre-unmount" first and "unmounted" only on success; ejecting does the same.
bool korvan_vfs_volume_unmount(KorvanVfsVolume* volume, GtkWidget* window, GError** error);
bool korvan_vfs_volume_eject(KorvanVfsVolume* volume, GtkWidget* window, GError** error);

// For subclasses.
void _korvan_vfs_volume_emit_changed(KorvanVfsVolume* volume);
void _korvan_vfs_volume_emit_pre_unmount(KorvanVfsVolume* volume);
