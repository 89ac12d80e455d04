/*
 * Tries the volume base classes and their manager with a small disc type whose answers the test
 * controls. Disc supplies the class functions, and its State holds the status and the mount point
 * that they report. add_disc() makes a disc, places it and hands it to the manager, which the
 * tests then ask for the volume of a folder or listen to for signals.
 */
#include "support/display.h"
#include "support/vfs-test.h"
#include "vfs/system/korvan-vfs-volume-manager.h"

namespace {

// The product has no back end with volumes, so the base classes are tried with this one.
struct Disc : KorvanVfsVolume {
  // GLib allocates an instance as raw zeroed memory, so the members that need a C++ constructor
  // are kept in a separate object.
  struct State;
  State* state;
};

struct Disc::State : StateOf<Disc> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    klass->get_kind = [](KorvanVfsVolume*) { return KORVAN_VFS_VOLUME_KIND_DVDPLUSR; };
    klass->get_status = [](KorvanVfsVolume* disc) { return state_of<State>(disc).status; };
    klass->get_mount_point = [](KorvanVfsVolume* disc) {
      return state_of<State>(disc).place.get();
    };
    // Neither function touches the status or emits anything, so the signals heard below come from
    // the base class and the manager.
    klass->mount = klass->eject = [](KorvanVfsVolume*, GtkWidget*, GError**) { return true; };
    // Unmounting fails with EBUSY, which lets the tests see what is announced when an attempt does
    // not succeed.
    klass->unmount = [](KorvanVfsVolume*, GtkWidget*, GError** error) {
      return set_errno_error(error, EBUSY);
    };
  }

  KorvanVfsVolumeStatus status = KORVAN_VFS_VOLUME_STATUS_MOUNTED;
  Ref<KorvanVfsPath> place;
};

class Volumes : public VfsTest {
protected:
  Disc* add_disc(const char* mount_point) {
    // A type name can be registered once in a process, so the type is static and shared by the
    // tests.
    static const GType type = register_type<Disc>("Disc", korvan_vfs_volume_get_type());
    const Ref<Disc> disc = adopt(new_object<Disc>(type));
    disc->state->place = path_of(mount_point);
    korvan_vfs_volume_manager_add(manager, disc.get());
    // The local reference ends here. The returned pointer is borrowed and stays valid as long as
    // the manager holds the disc.
    return disc;
  }

  KorvanVfsVolume* volume_of(const char* folder) {
    return korvan_vfs_volume_manager_get_volume_by_info(manager,
                                                        info_of(make_folder(folder)).get());
  }

  Strings heard;
  Ref<KorvanVfsVolumeManager> manager = korvan_vfs_volume_manager_get_default();
};

TEST_F(Volumes, AFileLiesOnTheDeepestMountedVolume) {
  EXPECT_TRUE(korvan_vfs_volume_manager_get_volumes(manager).empty());
  Disc* outer = add_disc("a");
  Disc* inner = add_disc("a/b");
  // This volume lies deepest but is merely present, so a folder in a/b/c still belongs to the disc
  // at a/b.
  add_disc("a/b/c")->state->status = KORVAN_VFS_VOLUME_STATUS_PRESENT;

  EXPECT_EQ(volume_of("a"), outer);
  EXPECT_EQ(volume_of("a/b/c/d"), inner);
  // "ab" shares its first letter with the mount point "a" but does not lie inside it.
  EXPECT_EQ(volume_of("ab"), nullptr);
}

TEST_F(Volumes, TheManagerRelaysWhatHappensToThem) {
  for (const char* signal : {"volumes-added", "volumes-removed", "volume-mounted",
                             "volume-pre-unmount", "volume-unmounted"})
    on_signal(manager, signal, [this, signal] { heard.emplace_back(signal); });

  // The test needs a reference of its own, because the disc is used once more after the manager
  // has let go of it.
  const Ref<KorvanVfsVolume> disc = share(add_disc("a"));
  EXPECT_TRUE(korvan_vfs_volume_mount(disc, nullptr, nullptr));
  // The warning is sent before the attempt, so a failed unmount is heard as "volume-pre-unmount"
  // alone. The successful eject after it adds the same warning and then "volume-unmounted".
  EXPECT_FALSE(korvan_vfs_volume_unmount(disc, nullptr, nullptr));
  EXPECT_TRUE(korvan_vfs_volume_eject(disc, nullptr, nullptr));
  korvan_vfs_volume_manager_remove(manager, disc);
  // A volume that has been removed is no longer relayed, so this second mount leaves no trace in
  // the list.
  korvan_vfs_volume_mount(disc, nullptr, nullptr);

  EXPECT_THAT(heard, ElementsAre("volumes-added", "volume-mounted", "volume-pre-unmount",
                                 "volume-pre-unmount", "volume-unmounted", "volumes-removed"));
}

TEST_F(Volumes, TheIconFallsBackToWhatTheThemeHas) {
  start_toolkit();
  const auto icon_in = [disc = add_disc("a")](const std::string& folder) {
    const Ref<GtkIconTheme> theme = adopt(gtk_icon_theme_new());
    const char* search_path = folder.c_str();
    // The search path is replaced by the one folder, so icons installed on the machine do not
    // decide the result.
    gtk_icon_theme_set_search_path(theme, &search_path, 1);
    return korvan_vfs_volume_lookup_icon_name(disc, theme);
  };
  // The disc says that it is a DVD+R. Its own icon wins where it exists, a folder with just the
  // general disc icon gives that one, and an empty folder leads to the block device.
  make_file("cd/gnome-dev-cdrom.png");
  make_file("dvd/gnome-dev-cdrom.png");
  make_file("dvd/gnome-dev-disc-dvdr.png");

  EXPECT_STREQ(icon_in(make_folder("none")), "gnome-fs-blockdev");
  EXPECT_STREQ(icon_in(in_home("cd")), "gnome-dev-cdrom");
  EXPECT_STREQ(icon_in(in_home("dvd")), "gnome-dev-disc-dvdr");
}

} // namespace
