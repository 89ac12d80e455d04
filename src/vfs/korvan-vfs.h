// Start-up and shutdown of korvan-vfs, and the services that live in between.
#pragma once

#include "vfs/mime/korvan-vfs-mime-info.h"

struct KorvanVfsMimeDatabase;
struct KorvanVfsMonitor;

// Counted: only the first start-up and the last shutdown do anything.
void korvan_vfs_init();
void korvan_vfs_shutdown();

// These are borrowed, and may be asked for from any thread.
KorvanVfsMonitor* _korvan_vfs_monitor();
KorvanVfsMimeDatabase* _korvan_vfs_mime_database();

// Types are interned, so these are compared by address.
struct WellKnownTypes {
  Ref<KorvanVfsMimeInfo> directory;
  Ref<KorvanVfsMimeInfo> desktop;
  Ref<KorvanVfsMimeInfo> executable;
  Ref<KorvanVfsMimeInfo> shellscript;
  Ref<KorvanVfsMimeInfo> octet_stream;
};

const WellKnownTypes& _korvan_vfs_well_known_types();
