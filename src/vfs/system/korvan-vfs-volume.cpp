/*
 * Gives callers checked functions in front of the class table that a volume's subclass fills in,
 * and derives simple yes or no answers from its kind and status. Mounting, unmounting and ejecting
 * share one path, which wraps the subclass's operation in signals and a watch cursor. Icon names
 * come from the subclass if it offers one, then from a list for the kind, then from a fixed
 * fallback.
 */
#include "vfs/system/korvan-vfs-volume.h"

#include "base/kit.h"
#include "widgets/vyo-compat.h"

namespace {

// Returned without asking the theme, so a lookup with valid arguments never ends in null.
constexpr char fallback_icon[] = "gnome-fs-blockdev";

struct {
  guint changed;
  guint mounted;
  guint pre_unmount;
  guint unmounted;
} signals;

using IconNames = std::vector<const char*>;

// Takes the list by value, so the shorter lists that several kinds build upon stay unchanged.
IconNames followed_by(const char* first, IconNames rest) {
  rest.insert(rest.begin(), first);
  return rest;
}

// The most telling first.
IconNames icons_of(KorvanVfsVolumeKind kind) {
  // The lists grow from the general to the special. DVDPLUSR, for example, tries
  // "gnome-dev-disc-dvdr-plus", "gnome-dev-disc-dvdr", "gnome-dev-disc-dvdrom", "gnome-dev-dvd"
  // and at last "gnome-dev-cdrom".
  const IconNames cd = {"gnome-dev-cdrom"};
  const IconNames dvd = followed_by("gnome-dev-disc-dvdrom", followed_by("gnome-dev-dvd", cd));
  const IconNames dvdr = followed_by("gnome-dev-disc-dvdr", dvd);
  switch (kind) {
  case KORVAN_VFS_VOLUME_KIND_CDROM: return cd;
  case KORVAN_VFS_VOLUME_KIND_CDR: return followed_by("gnome-dev-disc-cdr", cd);
  case KORVAN_VFS_VOLUME_KIND_CDRW: return followed_by("gnome-dev-disc-cdrw", cd);
  case KORVAN_VFS_VOLUME_KIND_AUDIO_CD: return followed_by("gnome-dev-cdrom-audio", cd);
  case KORVAN_VFS_VOLUME_KIND_DVDROM: return dvd;
  case KORVAN_VFS_VOLUME_KIND_DVDRAM: return followed_by("gnome-dev-disc-dvdram", dvd);
  case KORVAN_VFS_VOLUME_KIND_DVDR: return dvdr;
  case KORVAN_VFS_VOLUME_KIND_DVDPLUSR: return followed_by("gnome-dev-disc-dvdr-plus", dvdr);
  case KORVAN_VFS_VOLUME_KIND_DVDRW:
  case KORVAN_VFS_VOLUME_KIND_DVDPLUSRW: return followed_by("gnome-dev-disc-dvdrw", dvd);
  case KORVAN_VFS_VOLUME_KIND_FLOPPY: return {"gnome-dev-floppy"};
  case KORVAN_VFS_VOLUME_KIND_HARDDISK: return {"gnome-dev-harddisk"};
  case KORVAN_VFS_VOLUME_KIND_USBSTICK:
    return {"gnome-dev-removable-usb", "gnome-dev-harddisk-usb"};
  case KORVAN_VFS_VOLUME_KIND_AUDIO_PLAYER: return {"gnome-dev-ipod"};
  case KORVAN_VFS_VOLUME_KIND_MEMORY_CARD:
  case KORVAN_VFS_VOLUME_KIND_REMOVABLE_DISK: return {"gnome-dev-removable"};
  // An empty list leads the lookup straight to the fallback icon.
  default: return {};
  }
}

void set_cursor(GtkWidget* window, GdkCursor* cursor) {
  // A widget that is not realized has no GDK window to set a cursor on. This also covers a window
  // that was destroyed during the operation.
  if (window && vyo_compat_widget_get_realized(window)) {
    gdk_window_set_cursor(vyo_compat_widget_get_window(window), cursor);
    // The caller may block right after this, before the main loop could send the request, so it is
    // sent now.
    gdk_display_flush(gtk_widget_get_display(window));
  }
}

using Operation = decltype(&KorvanVfsVolumeClass::mount);

// Runs one of the three operations and returns its result. Which member pointer is passed decides
// the signals too, so another operation that is not a mount would be announced as an unmount.
bool perform(KorvanVfsVolume* volume, Operation operation, GtkWidget* window, GError** error) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), false);
  g_return_val_if_fail(window == nullptr || GTK_IS_WINDOW(window), false);
  g_return_val_if_fail(error == nullptr || *error == nullptr, false);

  const bool mounts = operation == &KorvanVfsVolumeClass::mount;
  // Listeners hear of an unmount or eject before it starts, while the volume can still be in use.
  // The signal is no promise: if the operation fails, no further signal follows.
  if (!mounts)
    emit(volume, signals.pre_unmount);

  // The operation may drop the last other reference to the window, which is used once more
  // afterwards.
  const Ref<GtkWidget> alive = share(window);
  if (window)
    set_cursor(window,
               adopt(gdk_cursor_new_for_display(gtk_widget_get_display(window), GDK_WATCH)).get());
  const bool succeeded = (class_of(volume)->*operation)(volume, window, error);
  // A null cursor makes the window use its parent's again. It is reset on failure as well, and
  // before listeners run.
  set_cursor(window, nullptr);

  if (succeeded)
    emit(volume, mounts ? signals.mounted : signals.unmounted);
  return succeeded;
}

} // namespace

// Holds no data of its own; it exists to register the signals when the class is set up.
struct KorvanVfsVolume::State : StateOf<KorvanVfsVolume> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    signals.changed = new_class_signal(klass, "changed", &Class::changed);
    signals.mounted = new_class_signal(klass, "mounted", &Class::mounted);
    signals.pre_unmount = new_class_signal(klass, "pre-unmount", &Class::pre_unmount);
    signals.unmounted = new_class_signal(klass, "unmounted", &Class::unmounted);
  }
};

GType korvan_vfs_volume_get_type() {
  static const GType type = register_type<KorvanVfsVolume>("KorvanVfsVolume", G_TYPE_OBJECT);
  return type;
}

KorvanVfsVolumeKind korvan_vfs_volume_get_kind(KorvanVfsVolume* volume) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), KORVAN_VFS_VOLUME_KIND_UNKNOWN);
  return class_of(volume)->get_kind(volume);
}

const char* korvan_vfs_volume_get_name(KorvanVfsVolume* volume) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), nullptr);
  return class_of(volume)->get_name(volume);
}

KorvanVfsVolumeStatus korvan_vfs_volume_get_status(KorvanVfsVolume* volume) {
  // The empty status has no flag set, so the tests for mounted, present and mountable are false
  // for an invalid volume.
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), KorvanVfsVolumeStatus());
  return class_of(volume)->get_status(volume);
}

KorvanVfsPath* korvan_vfs_volume_get_mount_point(KorvanVfsVolume* volume) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), nullptr);
  return class_of(volume)->get_mount_point(volume);
}

bool korvan_vfs_volume_is_disc(KorvanVfsVolume* volume) {
  const KorvanVfsVolumeKind kind = korvan_vfs_volume_get_kind(volume);
  // Relies on the order of the enumerators: a kind inserted between CDROM and DVDPLUSRW counts as
  // a disc, and one placed elsewhere needs its own test, as the audio CD has.
  return (kind >= KORVAN_VFS_VOLUME_KIND_CDROM && kind <= KORVAN_VFS_VOLUME_KIND_DVDPLUSRW) ||
         kind == KORVAN_VFS_VOLUME_KIND_AUDIO_CD;
}

bool korvan_vfs_volume_is_removable(KorvanVfsVolume* volume) {
  const KorvanVfsVolumeKind kind = korvan_vfs_volume_get_kind(volume);
  // A newly added kind counts as removable unless it is excluded here.
  return kind != KORVAN_VFS_VOLUME_KIND_UNKNOWN && kind != KORVAN_VFS_VOLUME_KIND_HARDDISK;
}

bool korvan_vfs_volume_is_ejectable(KorvanVfsVolume* volume) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), false);
  return class_of(volume)->is_ejectable(volume);
}

bool korvan_vfs_volume_is_mounted(KorvanVfsVolume* volume) {
  return korvan_vfs_volume_get_status(volume) & KORVAN_VFS_VOLUME_STATUS_MOUNTED;
}

bool korvan_vfs_volume_is_present(KorvanVfsVolume* volume) {
  return korvan_vfs_volume_get_status(volume) & KORVAN_VFS_VOLUME_STATUS_PRESENT;
}

bool korvan_vfs_volume_is_mountable(KorvanVfsVolume* volume) {
  return korvan_vfs_volume_get_status(volume) & KORVAN_VFS_VOLUME_STATUS_MOUNTABLE;
}

const char* korvan_vfs_volume_lookup_icon_name(KorvanVfsVolume* volume, GtkIconTheme* icon_theme) {
  g_return_val_if_fail(KORVAN_VFS_IS_VOLUME(volume), nullptr);
  g_return_val_if_fail(GTK_IS_ICON_THEME(icon_theme), nullptr);

  // The slot may be null, and a lookup that finds nothing may return null; both fall through to
  // the icons of the kind.
  const auto own_lookup = class_of(volume)->lookup_icon_name;
  if (const char* name = own_lookup ? own_lookup(volume, icon_theme) : nullptr)
    return name;
  // The vector lives only as long as the loop, but its pointers refer to string literals, so the
  // returned name stays valid.
  for (const char* name : icons_of(korvan_vfs_volume_get_kind(volume)))
    if (gtk_icon_theme_has_icon(icon_theme, name))
      return name;
  return fallback_icon;
}

bool korvan_vfs_volume_mount(KorvanVfsVolume* volume, GtkWidget* window, GError** error) {
  return perform(volume, &KorvanVfsVolumeClass::mount, window, error);
}

bool korvan_vfs_volume_unmount(KorvanVfsVolume* volume, GtkWidget* window, GError** error) {
  return perform(volume, &KorvanVfsVolumeClass::unmount, window, error);
}

bool korvan_vfs_volume_eject(KorvanVfsVolume* volume, GtkWidget* window, GError** error) {
  return perform(volume, &KorvanVfsVolumeClass::eject, window, error);
}

void _korvan_vfs_volume_emit_changed(KorvanVfsVolume* volume) {
  g_return_if_fail(KORVAN_VFS_IS_VOLUME(volume));
  emit(volume, signals.changed);
}

void _korvan_vfs_volume_emit_pre_unmount(KorvanVfsVolume* volume) {
  g_return_if_fail(KORVAN_VFS_IS_VOLUME(volume));
  // Meant for an unmount that does not pass through the functions above. Those emit the signal
  // themselves, so emitting it again within an operation would reach listeners twice.
  emit(volume, signals.pre_unmount);
}
