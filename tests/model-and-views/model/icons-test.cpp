/*
 * Checks which picture stands for a file and how thumbnails are made, cached, renewed and framed.
 * The icon tests ask the default factory, let the main loop run while a thumbnail is being made
 * and ask again, as the first answer is only a loading icon. Colours and sizes reveal which source
 * a picture came from. The last tests drive the generator directly, with a thumbnailer script that
 * blocks its worker so that the order of the waiting requests can be seen.
 */
#include "model-and-views/model/icons/pictures.h"
#include "model-and-views/model/icons/pixbuf-cache.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/korvan-stock.h"
#include "model-and-views/model/korvan-thumbnail-generator.h"
#include "support/model-test.h"
#include "support/pictures.h"
#include "vfs/thumbnails/korvan-vfs-thumb.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Colours are packed as red, green, blue and alpha, one byte each, so the last ff means opaque.
constexpr guint32 red = 0xff0000ff;
constexpr guint32 blue = 0x0000ffff;

Ref<KorvanFile> picture_file(const std::string& name, PixelSize size, guint32 color) {
  return file_at(make_file(name, encoded(plain_picture(size, color), "png")));
}

// Repaints a file that lies directly in the home folder, since its display name is used as the
// path. The new picture is 200 high, so the size shows the change as well as the colour.
void repaint(KorvanFile* file, guint32 color) {
  const char* name = korvan_file_get_display_name(file);
  picture_file(name, {400, 200}, color);
  // Leaves the access time alone and sets the modification time ten seconds ahead. Thumbnails are
  // matched to their file by whole seconds, so a repaint within the same second would otherwise go
  // unnoticed.
  const timespec later[] = {{0, UTIME_OMIT}, {time(nullptr) + 10, 0}};
  utimensat(AT_FDCWD, in_home(name).c_str(), later, 0);
  korvan_file_reload(file);
}

guint32 centre_color(GdkPixbuf* picture) {
  return color_at(picture, size_of(picture).width / 2, size_of(picture).height / 2);
}

class Icons : public ModelTest {
protected:
  Ref<GdkPixbuf> named(const char* name, int size = 48) const {
    return korvan_icon_factory_load_icon(factory, name, size, false);
  }

  Ref<GdkPixbuf> icon_of(KorvanFile* file, int size = 48,
                         KorvanFileIconState state = KORVAN_FILE_ICON_STATE_DEFAULT) const {
    return korvan_icon_factory_load_file_icon(factory, file, state, size);
  }

  // Asks again after every change, as a view does, until nothing more is being made.
  Ref<GdkPixbuf> settled_icon_of(KorvanFile* file, int size) const {
    g_object_set(factory, "show-thumbnails", TRUE, nullptr);
    const auto is_loading = [=] {
      return korvan_file_get_thumb_state(file) == KORVAN_FILE_THUMB_STATE_LOADING;
    };
    // Asking for the icon is what starts the loading, so the state is checked only afterwards. A
    // thumbnail that is still being requested after three rounds is taken for an endless loop.
    for (int round = 0; round < 3; ++round) {
      Ref<GdkPixbuf> icon = icon_of(file, size);
      if (!is_loading())
        return icon;
      EXPECT_TRUE(run_until([&] { return !is_loading(); }));
    }
    ADD_FAILURE() << "the thumbnail is requested again and again";
    return icon_of(file, size);
  }

  Ref<KorvanIconFactory> factory = korvan_icon_factory_get_default();
};

TEST_F(Icons, ResolveOnABareDesktopAndAreCachedUntilTheThemeChanges) {
  for (const char* name : {"gnome-fs-directory", "gnome-fs-loading-icon", "emblem-noread",
                           "stock_folder-copy", "gnome-fs-fifo", "Sorbanel", GTK_STOCK_OK})
    EXPECT_TRUE(named(name)) << name;

  const std::string file = make_file("icon.png", encoded(plain_picture({96, 48}, red), "png"));
  const Ref<GdkPixbuf> first = named(file.c_str());
  // The longer side is fitted to 48, so 96x48 is halved to 48x24.
  EXPECT_EQ(size_of(first), PixelSize(48, 24));
  EXPECT_EQ(named(file.c_str()), first);
  g_signal_emit_by_name(gtk_icon_theme_get_default(), "changed");
  // The first picture is still held here, so a newly loaded one cannot happen to get the same
  // address.
  EXPECT_NE(named(file.c_str()), first);

  EXPECT_FALSE(named("no-such-icon"));
  EXPECT_FALSE(named(make_file("no-size.gif", sizeless_gif()).c_str()));
  // With the last argument true, even a missing name yields a picture of the requested size.
  EXPECT_EQ(size_of(korvan_icon_factory_load_icon(factory, nullptr, 32, true).get()),
            PixelSize(32, 32));
}

TEST_F(Icons, EveryStockIconExists) {
  korvan_stock_init();
  EXPECT_TRUE(gtk_icon_factory_lookup_default(KORVAN_STOCK_TEMPLATES));
}

TEST_F(Icons, AFileShowsItsCustomIconOrItsKind) {
  const Ref<KorvanFile> launcher = file_at(make_file(
      "a.desktop", "[Desktop Entry]\nType=Application\nName=A\nExec=true\nIcon=computer\n"));
  // Comparing pointers is enough, because both requests are answered from the same cache entry.
  EXPECT_EQ(icon_of(launcher), named("computer"));
  ASSERT_TRUE(korvan_file_set_custom_icon(launcher, "printer", nullptr));
  EXPECT_EQ(icon_of(launcher), named("printer"));

  const Ref<KorvanFile> folder = file_at(make_folder("folder"));
  EXPECT_EQ(icon_of(file_at(in_home()).get()), named("gnome-fs-home"));
  EXPECT_EQ(icon_of(folder), named("gnome-fs-directory"));
  EXPECT_EQ(icon_of(folder, 48, KORVAN_FILE_ICON_STATE_DROP), named("gnome-fs-directory-accept"));

  const Ref<KorvanFile> picture = picture_file("a.png", {300, 200}, red);
  // Thumbnails have not been switched on here, so asking for the icon must not start one.
  icon_of(picture);
  EXPECT_EQ(korvan_file_get_thumb_state(picture), KORVAN_FILE_THUMB_STATE_UNKNOWN);
}

TEST_F(Icons, AThumbnailArrivesAndFollowsItsFile) {
  const Ref<KorvanFile> file = picture_file("a.png", {400, 300}, red);
  g_object_set(factory, "show-thumbnails", TRUE, nullptr);
  EXPECT_EQ(icon_of(file, 96), named("gnome-fs-loading-icon", 96));
  const Ref<GdkPixbuf> thumbnail = settled_icon_of(file, 96);
  // 400x300 scaled to fit 160x120 fills it exactly, and the frame adds 9 to each side length.
  EXPECT_EQ(size_of(thumbnail), PixelSize(160 + 9, 120 + 9));
  EXPECT_EQ(centre_color(thumbnail), red);
  EXPECT_EQ(icon_of(file, 96), thumbnail);
  // The text gives the size of the original and not that of the thumbnail.
  EXPECT_THAT(korvan_file_get_meta_string(file), testing::StartsWith("400x300 "));

  repaint(file, blue);
  EXPECT_EQ(centre_color(settled_icon_of(file, 96).get()), blue);
  EXPECT_THAT(korvan_file_get_meta_string(file), testing::StartsWith("400x200 "));
}

TEST_F(Icons, AThumbnailThatWasNeverShownDoesNotOutliveAChange) {
  const Ref<KorvanFile> file = picture_file("a.png", {400, 300}, red);
  g_object_set(factory, "show-thumbnails", TRUE, nullptr);
  icon_of(file, 96);
  // Waits until the generator has delivered, but never asks for the icon again. The finished red
  // thumbnail is therefore still unused when the file changes.
  ASSERT_TRUE(run_until([&] { return korvan_file_has_image_metadata(file); }));
  repaint(file, blue);
  EXPECT_EQ(centre_color(settled_icon_of(file, 96).get()), blue);
}

TEST_F(Icons, ADrawingOfTheThemeIsRenderedOnceIntoTheThumbnails) {
  const std::string drawing = make_file(
      "theme/drawn.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect "
                         "width='200' height='100' fill='red'/></svg>");
  gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), in_home("theme").c_str());
  const Ref<GdkPixbuf> icon = named("drawn");
  ASSERT_TRUE(icon);
  EXPECT_EQ(size_of(icon), PixelSize(48, 24));
  EXPECT_EQ(centre_color(icon), red);

  // The rendering must also have been stored on disk, where a factory of its own for 160x120 can
  // find it.
  Ref<GdkPixbuf> stored;
  EXPECT_TRUE(korvan_vfs_thumb_factory_lookup_thumbnail_with_pixbuf(
      korvan_vfs_thumb_factory_new_at_size(160, 120).get(), info_of(drawing).get(), &stored));
}

TEST_F(Icons, ASmallThumbnailIsMadeOnceFromALargerOne) {
  const Ref<KorvanFile> file = picture_file("a.png", {1000, 800}, red);
  // The stored thumbnail is blue although the file is red, so the colour tells which of them the
  // small one was made from. 500x400 fitted into 160x120 is limited by its height: the factor 0.3
  // gives 150x120.
  korvan_vfs_thumb_factory_store_thumbnail_at(512, 512, plain_picture({500, 400}, blue).get(),
                                              korvan_file_ensure_info(file), nullptr, nullptr);
  const Ref<GdkPixbuf> thumbnail = settled_icon_of(file, 96);
  EXPECT_EQ(size_of(thumbnail), PixelSize(150 + 9, 120 + 9));
  EXPECT_EQ(centre_color(thumbnail), blue);
  EXPECT_THAT(korvan_file_get_meta_string(file), testing::StartsWith("1000x800 "));
}

TEST_F(Icons, APhotographEndsUpAtTheLevelThatWasAskedFor) {
  const Ref<KorvanFile> file =
      file_at(make_file("a.jpg", encoded(plain_picture({1024, 768}, red), "jpeg")));
  // Half of 1024x768 is 512x384, which matches the requested 384 in height.
  EXPECT_EQ(size_of(settled_icon_of(file, 384).get()), PixelSize(512 + 9, 384 + 9));
}

TEST_F(Icons, AFailureIsNotRetriedEvenWhereItCannotBeRecorded) {
  // A plain file takes the place of the thumbnail folder, so no failure can be recorded on disk
  // and the file's state has to remember it.
  make_file(".thumbnails");
  const Ref<KorvanFile> file = file_at(make_file("broken.jpg", "no picture"));
  settled_icon_of(file, 96);
  EXPECT_EQ(korvan_file_get_thumb_state(file), KORVAN_FILE_THUMB_STATE_NONE);
}

TEST_F(Icons, OnlyLargeRectangularThumbnailsAreFramed) {
  const Ref<GdkPixbuf> rounded = plain_picture({200, 150}, red, true);
  // Lowers the alpha byte of a single pixel on the right edge, row 70 and column 199, to one below
  // opaque. That is enough for the picture not to count as rectangular, and it comes back unframed
  // as the same object.
  gdk_pixbuf_get_pixels(rounded)[70 * gdk_pixbuf_get_rowstride(rounded) + 199 * 4 + 3] = 0xfe;
  EXPECT_EQ(framed_thumbnail(rounded), rounded);
  // At 127x127 the picture is too small for a frame and keeps its size. The next one has an alpha
  // channel too, but it is opaque throughout and grows to 209x159.
  EXPECT_EQ(size_of(framed_thumbnail(plain_picture({127, 127}, red)).get()), PixelSize(127, 127));
  EXPECT_EQ(size_of(framed_thumbnail(plain_picture({200, 150}, red, true)).get()),
            PixelSize(209, 159));
}

TEST_F(Icons, TheSweepSparesWhatIsHeldOrRecent) {
  PixbufCache cache;
  const auto key = [](int number) { return PixbufCache::Key{"icon", {number, number}}; };
  const Ref<GdkPixbuf> held = plain_picture({1, 1}, red);
  cache.insert(key(0), held);
  // These 33 pictures are held by the cache alone. The sweep drops number 1, the oldest of them,
  // and keeps the 32 from number 2 on, while number 0 is older still but survives because the test
  // holds it.
  for (int number = 1; number <= 33; ++number)
    cache.insert(key(number), plain_picture({1, 1}, red).get());
  cache.sweep();
  EXPECT_FALSE(cache.find(key(1)));
  EXPECT_TRUE(cache.find(key(2)));
  EXPECT_TRUE(cache.find(key(0)));
}

TEST_F(Icons, ASizeIsReadOnlyWhereTheHeaderGivesOne) {
  // Without a thumbnail factory, the generator is used here only to read sizes.
  const Ref<KorvanThumbnailGenerator> sizes = korvan_thumbnail_generator_new(nullptr);
  const Ref<KorvanFile> pixel = file_at(make_file("pixel.gif", one_pixel_gif()));
  const Ref<KorvanFile> sizeless = file_at(make_file("no-size.gif", sizeless_gif()));
  for (KorvanFile* file : {pixel.get(), sizeless.get()})
    korvan_thumbnail_generator_enqueue(sizes, file, 0);
  ASSERT_TRUE(run_until([&] {
    // The file without a size must get its metadata too, or this would wait in vain. Its text then
    // simply does not begin with dimensions.
    return korvan_file_has_image_metadata(pixel) && korvan_file_has_image_metadata(sizeless);
  }));
  EXPECT_THAT(korvan_file_get_meta_string(pixel), testing::StartsWith("1x1"));
  EXPECT_THAT(korvan_file_get_meta_string(sizeless), Not(testing::ContainsRegex("^[0-9]+x")));
}

// Its thumbnailer notes each file, and holds up the worker until the gate is opened.
class Generator : public ModelTest {
protected:
  Generator() {
    const std::string script = make_file(
        "slow", "#!/bin/sh\nbasename \"$1\" >>~/log\nuntil [ -e ~/gate ]; do sleep 0.02; done\n",
        0755);
    make_file(".local/share/thumbnailers/slow.desktop",
              "[Desktop Entry]\nType=X-Thumbnailer\nMimeType=text/plain;\nX-Thumbnailer-Exec=" +
                  script + " %i\n");
    generator =
        korvan_thumbnail_generator_new(korvan_vfs_thumb_factory_new_at_size(128, 128).get());
    // Waits until the script has noted this file. From then on the worker is held up at the gate,
    // and everything enqueued later has to queue.
    first = enqueue("first.txt");
    EXPECT_TRUE(run_until([] { return exists("log"); }));
  }

  // Asking twice for a name whose file is still held yields the same object, so the second request
  // can be recognised as a repetition. With a limit of 0 no request is dropped.
  Ref<KorvanFile> enqueue(const char* name, int limit = 0) const {
    Ref<KorvanFile> file = file_at(make_file(name, "text"));
    korvan_file_set_thumb_state(file, KORVAN_FILE_THUMB_STATE_LOADING);
    korvan_thumbnail_generator_enqueue_thumbnail(generator, file, nullptr, 0, limit);
    return file;
  }

  static std::string log_after(KorvanFile* last) {
    // Counting starts before the gate opens, so the signal cannot be missed. The argument has to
    // be the file that is served last, or the log would be read too early.
    const SignalCount changed(last, "changed");
    make_file("gate");
    EXPECT_TRUE(run_until([&] { return changed() > 0; }));
    return content_of("log");
  }

  Ref<KorvanThumbnailGenerator> generator;
  Ref<KorvanFile> first;
};

TEST_F(Generator, ServesTheNewestFirstEachOnceAndOnlyWhatIsStillHeld) {
  const Ref<KorvanFile> held[] = {enqueue("a.txt"), enqueue("b.txt"), enqueue("c.txt")};
  // The returned reference is dropped at once, so nobody holds this file any more and its request
  // lapses.
  enqueue("released.txt");
  // Moves b to the front of the queue, giving b, c, a. The request for first.txt after it adds
  // nothing, as that file is already being worked on.
  enqueue("b.txt");
  enqueue("first.txt");
  EXPECT_EQ(log_after(held[0]), "first.txt\nb.txt\nc.txt\na.txt\n");
}

TEST_F(Generator, ALimitDropsTheOldestRequests) {
  const Ref<KorvanFile> held[] = {enqueue("a.txt"), enqueue("b.txt"), enqueue("c.txt", 2)};
  // Only the two newest requests, c and b, stay. The dropped file goes back to unknown instead of
  // loading, so that its thumbnail can be requested again.
  EXPECT_EQ(korvan_file_get_thumb_state(held[0]), KORVAN_FILE_THUMB_STATE_UNKNOWN);
  EXPECT_EQ(log_after(held[1]), "first.txt\nc.txt\nb.txt\n");
}

TEST_F(Generator, ItsEndWaitsForTheRunningRequestAndDropsTheRest) {
  const Ref<KorvanFile> waiting = enqueue("a.txt");
  const SignalCount changed(first, "changed");
  // Opens the gate from another process, because the reset below blocks this one until the running
  // script has ended.
  const Process opener({"sh", "-c", "sleep 0.5; touch ~/gate"});
  generator.reset();
  EXPECT_TRUE(exists("gate"));
  run_pending();
  // The request did finish, but its result must not be reported once the generator is gone.
  EXPECT_EQ(changed(), 0);
  // Only the test's own references are left, so neither the finished nor the dropped request has
  // leaked one.
  EXPECT_EQ(first->ref_count, 1U);
  EXPECT_EQ(waiting->ref_count, 1U);
}

} // namespace
