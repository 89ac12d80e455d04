/*
 * Finds the picture for an icon name or for a file, through one factory per icon theme that is
 * attached to the theme object. For a file it tries the custom icon, then the thumbnail, then the
 * icon name that suits the file, and at last a fallback picture. Loaded icons are cached by name
 * and size until an icon theme changes. A new factory must go through attach_to() before it is
 * used, because loading and the destructor both rely on the theme and the hook set there.
 */
#include "model-and-views/model/korvan-icon-factory.h"

#include "base/kit.h"
#include "model-and-views/model/icons/pictures.h"
#include "model-and-views/model/icons/thumbnails.h"
#include "widgets/pixbuf/pixbuf-files.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* factory_key = "korvan-icon-factory";

// GLib finds a signal only once its class is loaded. Both callers have a live theme at that point.
guint theme_changed_signal() {
  return g_signal_lookup("changed", GTK_TYPE_ICON_THEME);
}

Ref<GdkPixbuf> load_picture_file(const char* name, PixelSize size) {
  // Opening a FIFO that a launcher names as its icon would never return, and a header that gives
  // no size is no picture that could be scaled.
  if (!read_image_info(name))
    return nullptr;
  // The picture keeps its proportions inside the given size, and is null if the file cannot be
  // decoded. A picture from a thumbnail directory gets the same frame as a thumbnail.
  auto picture = adopt(gdk_pixbuf_new_from_file_at_size(name, size.width, size.height, nullptr));
  return picture && std::strstr(name, "/.thumbnails/") ? framed_thumbnail(picture) : picture;
}

// Enlarges only if both sides fall below two thirds of the request. For 128x128 the limit is 85,
// so 80x60 is scaled up while 100x50 stays as it is.
Ref<GdkPixbuf> enlarged_if_small(Ref<GdkPixbuf> thumbnail, PixelSize size) {
  const auto [width, height] = size_of(thumbnail);
  if (width < size.width * 2 / 3 && height < size.height * 2 / 3)
    return korvan_gdk_pixbuf_scale_ratio(thumbnail, size.width, size.height);
  return thumbnail;
}

} // namespace

struct KorvanIconFactory::State : StateOf<KorvanIconFactory> {
  using StateOf::StateOf;

  // The hook holds a bare pointer to this state and the theme a bare pointer to the factory, so
  // both must go before the memory does. The theme itself is still held here, as members are
  // released after this body.
  ~State() {
    g_signal_remove_emission_hook(theme_changed_signal(), theme_hook);
    g_object_set_data(G_OBJECT(theme.get()), factory_key, nullptr);
  }

  static void class_init(Class* klass) {
    install_properties<State>(klass, {
                                         {g_param_spec_object("icon-theme", nullptr, nullptr,
                                                              GTK_TYPE_ICON_THEME, param_readable),
                                          &State::theme, nullptr},
                                         {g_param_spec_boolean("show-thumbnails", nullptr, nullptr,
                                                               false, param_readwrite),
                                          &State::show_thumbnails},
                                     });
  }

  void attach_to(GtkIconTheme* icon_theme) {
    theme = share(icon_theme);
    // Stored without a reference: the factory holds the theme, and a reference back would keep
    // both alive for ever.
    g_object_set_data(G_OBJECT(icon_theme), factory_key, self);

    // A hook runs before the handlers, which may well ask for their icons again.
    const auto forget_icons = [](GSignalInvocationHint*, guint, const GValue*,
                                 gpointer state) -> gboolean {
      // An emission hook belongs to the signal and not to one object, so a change of any icon
      // theme empties this cache.
      static_cast<State*>(state)->cache.clear();
      // Returning false would remove the hook after the first change.
      return true;
    };
    theme_hook = g_signal_add_emission_hook(theme_changed_signal(), 0, forget_icons, this, nullptr);
  }

  // A name loaded at 48 and at 64 pixels makes two entries. Failures are not cached, so a missing
  // icon is searched for again on each request.
  Ref<GdkPixbuf> load_icon(const char* name, PixelSize size) {
    if (is_empty(name))
      return nullptr;
    PixbufCache::Key key{name, size};
    if (Ref<GdkPixbuf> cached = cache.find(key))
      return cached;

    Ref<GdkPixbuf> icon =
        g_path_is_absolute(name) ? load_picture_file(name, size) : load_themed_icon(name, size);
    if (icon)
      cache.insert(std::move(key), icon);
    return icon;
  }

  Ref<GdkPixbuf> load_themed_icon(const char* name, PixelSize size) {
    // Asked for together, the toolkit's small built-in pictures would hide the fallback theme's.
    const int side = std::min(size.width, size.height);
    Owned<GtkIconInfo> icon(gtk_icon_theme_lookup_icon(theme, name, side, {}));
    if (!icon)
      icon.reset(gtk_icon_theme_lookup_icon(theme, name, side, GTK_ICON_LOOKUP_USE_BUILTIN));
    if (!icon)
      return nullptr;
    // The toolkit's built-in icons have no file.
    const char* file_name = or_empty(gtk_icon_info_get_filename(icon.get()));
    // If no picture comes of the drawing, control falls through and the toolkit renders the icon
    // itself.
    if (g_str_has_suffix(file_name, ".svg"))
      if (const Ref<GdkPixbuf> picture = rasterise(file_name, size))
        return vyo_gdk_pixbuf_scale_down(picture, true, size.width, size.height);
    return adopt(gtk_icon_info_load_icon(icon.get(), nullptr));
  }

  // Drawings are slow to render, so their pictures are kept among the thumbnails.
  Ref<GdkPixbuf> rasterise(const char* file_name, PixelSize size) {
    const Ref<KorvanVfsPath> path = korvan_vfs_path_new(file_name, nullptr);
    const Ref<KorvanVfsInfo> info = path ? korvan_vfs_info_new_for_path(path, nullptr) : nullptr;
    KorvanVfsThumbFactory* store = thumbnails.factory_for(size);
    Ref<GdkPixbuf> picture;
    // Covers three cases: without a record, or where the store cannot draw the file, the picture
    // is null; on a hit it is the stored one.
    if (!info || korvan_vfs_thumb_factory_lookup_thumbnail_with_pixbuf(store, info, &picture) ||
        !korvan_vfs_thumb_factory_can_thumbnail(store, info))
      return picture;

    picture = korvan_vfs_thumb_factory_generate_thumbnail(store, info);
    Error error;
    if (!korvan_vfs_thumb_factory_store_thumbnail(store, picture, info, error.out())) {
      // Only the storing has failed, so the fresh picture is still returned. The property is
      // switched off for the whole factory, and load_file_icon() then stops asking for thumbnails.
      g_warning("Failed to store thumbnail for \"%s\" (%s), disabling thumbnailing", file_name,
                error.message());
      g_object_set(self, "show-thumbnails", FALSE, nullptr);
    }
    return picture;
  }

  // Never null, since fallback_icon() ends the program rather than fail. The fallback is not
  // cached under the missing name.
  Ref<GdkPixbuf> load_icon_or_fallback(const char* name, PixelSize size) {
    Ref<GdkPixbuf> icon = load_icon(name, size);
    return icon ? icon : fallback_icon(size);
  }

  // Or what stands for it while it is being made.
  Ref<GdkPixbuf> load_thumbnail(KorvanFile* file, PixelSize size, int queue_limit) {
    if (Ref<GdkPixbuf> thumbnail = thumbnails.load(file, size, queue_limit))
      return enlarged_if_small(std::move(thumbnail), size);
    if (korvan_file_get_thumb_state(file) == KORVAN_FILE_THUMB_STATE_LOADING)
      return load_icon("gnome-fs-loading-icon", size);
    // Null sends load_file_icon() on to the ordinary icon.
    return nullptr;
  }

  // Each step that yields nothing gives way to the next, so a custom icon that cannot be loaded
  // does no more than reveal the thumbnail or the icon by name.
  Ref<GdkPixbuf> load_file_icon(KorvanFile* file, KorvanFileIconState icon_state, PixelSize size,
                                int queue_limit) {
    if (Ref<GdkPixbuf> custom = load_icon(korvan_file_ensure_info(file)->custom_icon, size))
      return custom;
    if (show_thumbnails && korvan_file_is_regular(file))
      if (Ref<GdkPixbuf> thumbnail = load_thumbnail(file, size, queue_limit))
        return thumbnail;
    return load_icon_or_fallback(korvan_file_get_icon_name(file, icon_state, theme).c_str(), size);
  }

  Ref<GtkIconTheme> theme;
  gulong theme_hook = 0;
  bool show_thumbnails = false;
  PixbufCache cache;
  // Must stay below the cache, because members are built in order of declaration and this one is
  // built from it.
  Thumbnails thumbnails{cache};
};

GType korvan_icon_factory_get_type() {
  static const GType type = register_type<KorvanIconFactory>("KorvanIconFactory", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanIconFactory> korvan_icon_factory_get_default() {
  return korvan_icon_factory_get_for_icon_theme(gtk_icon_theme_get_default());
}

// Callers with the same theme share one factory for as long as any of them holds it. Once the last
// reference is gone, the next call starts a new one with an empty cache.
Ref<KorvanIconFactory> korvan_icon_factory_get_for_icon_theme(GtkIconTheme* icon_theme) {
  g_return_val_if_fail(GTK_IS_ICON_THEME(icon_theme), nullptr);
  if (auto* attached = attached_data<KorvanIconFactory>(icon_theme, factory_key))
    return share(attached);
  auto factory = adopt(new_object<KorvanIconFactory>(korvan_icon_factory_get_type()));
  factory->state->attach_to(icon_theme);
  return factory;
}

// The pointer is borrowed from the factory; the caller takes a reference to keep it.
GtkIconTheme* korvan_icon_factory_get_icon_theme(KorvanIconFactory* factory) {
  g_return_val_if_fail(KORVAN_IS_ICON_FACTORY(factory), nullptr);
  return factory->state->theme;
}

Ref<GdkPixbuf> korvan_icon_factory_load_icon(KorvanIconFactory* factory, const char* name, int size,
                                             bool wants_default) {
  return korvan_icon_factory_load_icon_at_size(factory, name, size, size, wants_default);
}

// Without wants_default a missing or empty name gives null; with it there is always a picture.
Ref<GdkPixbuf> korvan_icon_factory_load_icon_at_size(KorvanIconFactory* factory, const char* name,
                                                     int width, int height, bool wants_default) {
  g_return_val_if_fail(KORVAN_IS_ICON_FACTORY(factory), nullptr);
  g_return_val_if_fail(width > 0 && height > 0, nullptr);
  return wants_default ? factory->state->load_icon_or_fallback(name, {width, height})
                       : factory->state->load_icon(name, {width, height});
}

Ref<GdkPixbuf> korvan_icon_factory_load_file_icon(KorvanIconFactory* factory, KorvanFile* file,
                                                  KorvanFileIconState icon_state, int size) {
  // Passes 0 as the queue limit, which enqueue() in the thumbnail generator takes as no limit.
  return korvan_icon_factory_load_file_icon_at_size(factory, file, icon_state, size, size, 0);
}

Ref<GdkPixbuf> korvan_icon_factory_load_file_icon_at_size(KorvanIconFactory* factory,
                                                          KorvanFile* file,
                                                          KorvanFileIconState icon_state, int width,
                                                          int height, int queue_limit) {
  g_return_val_if_fail(KORVAN_IS_ICON_FACTORY(factory), nullptr);
  g_return_val_if_fail(KORVAN_IS_FILE(file), nullptr);
  g_return_val_if_fail(width > 0 && height > 0, nullptr);
  return factory->state->load_file_icon(file, icon_state, {width, height}, queue_limit);
}
