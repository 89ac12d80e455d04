#include "vfs/info/korvan-vfs-enums.h"

#define NAMED(value, nick)                                                                         \
  { value, #value, nick }

GType korvan_vfs_file_type_get_type() {
  static const GEnumValue values[] = {
      NAMED(KORVAN_VFS_FILE_TYPE_UNKNOWN, "unknown"),
      NAMED(KORVAN_VFS_FILE_TYPE_FIFO, "fifo"),
      NAMED(KORVAN_VFS_FILE_TYPE_CHARDEV, "chardev"),
      NAMED(KORVAN_VFS_FILE_TYPE_DIRECTORY, "directory"),
      NAMED(KORVAN_VFS_FILE_TYPE_BLOCKDEV, "blockdev"),
      NAMED(KORVAN_VFS_FILE_TYPE_REGULAR, "regular"),
      NAMED(KORVAN_VFS_FILE_TYPE_SYMLINK, "symlink"),
      NAMED(KORVAN_VFS_FILE_TYPE_SOCKET, "socket"),
      NAMED(KORVAN_VFS_FILE_TYPE_DOOR, "door"),
      NAMED(KORVAN_VFS_FILE_TYPE_PORT, "port"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanVfsFileType", values);
  return type;
}

GType korvan_vfs_file_mode_get_type() {
  static const GFlagsValue values[] = {
      NAMED(KORVAN_VFS_FILE_MODE_SUID, "suid"),
      NAMED(KORVAN_VFS_FILE_MODE_SGID, "sgid"),
      NAMED(KORVAN_VFS_FILE_MODE_STICKY, "sticky"),
      NAMED(KORVAN_VFS_FILE_MODE_USR_ALL, "usr-all"),
      NAMED(KORVAN_VFS_FILE_MODE_USR_READ, "usr-read"),
      NAMED(KORVAN_VFS_FILE_MODE_USR_WRITE, "usr-write"),
      NAMED(KORVAN_VFS_FILE_MODE_USR_EXEC, "usr-exec"),
      NAMED(KORVAN_VFS_FILE_MODE_GRP_ALL, "grp-all"),
      NAMED(KORVAN_VFS_FILE_MODE_GRP_READ, "grp-read"),
      NAMED(KORVAN_VFS_FILE_MODE_GRP_WRITE, "grp-write"),
      NAMED(KORVAN_VFS_FILE_MODE_GRP_EXEC, "grp-exec"),
      NAMED(KORVAN_VFS_FILE_MODE_OTH_ALL, "oth-all"),
      NAMED(KORVAN_VFS_FILE_MODE_OTH_READ, "oth-read"),
      NAMED(KORVAN_VFS_FILE_MODE_OTH_WRITE, "oth-write"),
      NAMED(KORVAN_VFS_FILE_MODE_OTH_EXEC, "oth-exec"),
      {},
  };
  static const GType type = g_flags_register_static("KorvanVfsFileMode", values);
  return type;
}

GType korvan_vfs_file_flags_get_type() {
  static const GFlagsValue values[] = {
      NAMED(KORVAN_VFS_FILE_FLAGS_NONE, "none"),
      NAMED(KORVAN_VFS_FILE_FLAGS_SYMLINK, "symlink"),
      NAMED(KORVAN_VFS_FILE_FLAGS_EXECUTABLE, "executable"),
      NAMED(KORVAN_VFS_FILE_FLAGS_HIDDEN, "hidden"),
      NAMED(KORVAN_VFS_FILE_FLAGS_READABLE, "readable"),
      NAMED(KORVAN_VFS_FILE_FLAGS_WRITABLE, "writable"),
      {},
  };
  static const GType type = g_flags_register_static("KorvanVfsFileFlags", values);
  return type;
}

GType korvan_vfs_monitor_event_get_type() {
  static const GEnumValue values[] = {
      NAMED(KORVAN_VFS_MONITOR_EVENT_CHANGED, "changed"),
      NAMED(KORVAN_VFS_MONITOR_EVENT_CREATED, "created"),
      NAMED(KORVAN_VFS_MONITOR_EVENT_DELETED, "deleted"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanVfsMonitorEvent", values);
  return type;
}

GType korvan_vfs_job_response_get_type() {
  static const GFlagsValue values[] = {
      NAMED(KORVAN_VFS_JOB_RESPONSE_YES, "yes"),
      NAMED(KORVAN_VFS_JOB_RESPONSE_YES_ALL, "yes-all"),
      NAMED(KORVAN_VFS_JOB_RESPONSE_NO, "no"),
      NAMED(KORVAN_VFS_JOB_RESPONSE_CANCEL, "cancel"),
      NAMED(KORVAN_VFS_JOB_RESPONSE_NO_ALL, "no-all"),
      NAMED(KORVAN_VFS_JOB_RESPONSE_RETRY, "retry"),
      {},
  };
  static const GType type = g_flags_register_static("KorvanVfsJobResponse", values);
  return type;
}

GType korvan_vfs_thumb_size_get_type() {
  static const GEnumValue values[] = {
      NAMED(KORVAN_VFS_THUMB_SIZE_NORMAL, "normal"),
      NAMED(KORVAN_VFS_THUMB_SIZE_LARGE, "large"),
      NAMED(KORVAN_VFS_THUMB_SIZE_LARGER, "larger"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanVfsThumbSize", values);
  return type;
}

GType korvan_vfs_mime_handler_flags_get_type() {
  static const GFlagsValue values[] = {
      NAMED(KORVAN_VFS_MIME_HANDLER_HIDDEN, "hidden"),
      NAMED(KORVAN_VFS_MIME_HANDLER_REQUIRES_TERMINAL, "requires-terminal"),
      NAMED(KORVAN_VFS_MIME_HANDLER_SUPPORTS_STARTUP_NOTIFY, "supports-startup-notify"),
      NAMED(KORVAN_VFS_MIME_HANDLER_SUPPORTS_MULTI, "supports-multi"),
      NAMED(KORVAN_VFS_MIME_HANDLER_SUPPORTS_URIS, "supports-uris"),
      {},
  };
  static const GType type = g_flags_register_static("KorvanVfsMimeHandlerFlags", values);
  return type;
}

GType korvan_vfs_deep_count_flags_get_type() {
  static const GFlagsValue values[] = {
      NAMED(KORVAN_VFS_DEEP_COUNT_FLAGS_NONE, "none"),
      NAMED(KORVAN_VFS_DEEP_COUNT_FLAGS_FOLLOW_SYMLINKS, "follow-symlinks"),
      {},
  };
  static const GType type = g_flags_register_static("KorvanVfsDeepCountFlags", values);
  return type;
}

GType korvan_vfs_volume_kind_get_type() {
  static const GEnumValue values[] = {
      NAMED(KORVAN_VFS_VOLUME_KIND_UNKNOWN, "unknown"),
      NAMED(KORVAN_VFS_VOLUME_KIND_CDROM, "cdrom"),
      NAMED(KORVAN_VFS_VOLUME_KIND_CDR, "cdr"),
      NAMED(KORVAN_VFS_VOLUME_KIND_CDRW, "cdrw"),
      NAMED(KORVAN_VFS_VOLUME_KIND_DVDROM, "dvdrom"),
      NAMED(KORVAN_VFS_VOLUME_KIND_DVDRAM, "dvdram"),
      NAMED(KORVAN_VFS_VOLUME_KIND_DVDR, "dvdr"),
      NAMED(KORVAN_VFS_VOLUME_KIND_DVDRW, "dvdrw"),
      NAMED(KORVAN_VFS_VOLUME_KIND_DVDPLUSR, "dvdplusr"),
      NAMED(KORVAN_VFS_VOLUME_KIND_DVDPLUSRW, "dvdplusrw"),
      NAMED(KORVAN_VFS_VOLUME_KIND_FLOPPY, "floppy"),
      NAMED(KORVAN_VFS_VOLUME_KIND_HARDDISK, "harddisk"),
      NAMED(KORVAN_VFS_VOLUME_KIND_USBSTICK, "usbstick"),
      NAMED(KORVAN_VFS_VOLUME_KIND_AUDIO_PLAYER, "audio-player"),
      NAMED(KORVAN_VFS_VOLUME_KIND_AUDIO_CD, "audio-cd"),
      NAMED(KORVAN_VFS_VOLUME_KIND_MEMORY_CARD, "memory-card"),
      NAMED(KORVAN_VFS_VOLUME_KIND_REMOVABLE_DISK, "removable-disk"),
      {},
  };
  static const GType type = g_enum_register_static("KorvanVfsVolumeKind", values);
  return type;
}

GType korvan_vfs_volume_status_get_type() {
  static const GFlagsValue values[] = {
      NAMED(KORVAN_VFS_VOLUME_STATUS_MOUNTED, "mounted"),
      NAMED(KORVAN_VFS_VOLUME_STATUS_PRESENT, "present"),
      NAMED(KORVAN_VFS_VOLUME_STATUS_MOUNTABLE, "mountable"),
      {},
  };
  static const GType type = g_flags_register_static("KorvanVfsVolumeStatus", values);
  return type;
}
