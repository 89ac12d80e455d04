/*
 * Checks the icon and text cell renderers directly, without a view around them. Each test makes a
 * renderer, sets properties on it and uses the host window in place of a view: measure asks for
 * the renderer's size, ink paints it on the window and reads the pixels back, and edit puts its
 * entry into the window. The host is shown in SetUp, because painting and keyboard focus need a
 * window on screen.
 */
#include "model-and-views/application/korvan-clipboard-manager.h"
#include "model-and-views/views/renderers/korvan-icon-renderer.h"
#include "model-and-views/views/renderers/korvan-text-renderer.h"
#include "support/folder-view.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

#include <span>

namespace {

class Renderers : public FolderViewTest {
protected:
  void SetUp() override {
    FolderViewTest::SetUp();
    host.emplace(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    show_window(host->get());
  }

  PixelSize measure(GtkCellRenderer* renderer) const {
    PixelSize size;
    gtk_cell_renderer_get_size(renderer, host->get(), nullptr, nullptr, nullptr, &size.width,
                               &size.height);
    return size;
  }

  // The sum of what the renderer's painting takes away from a white cell.
  long ink(GtkCellRenderer* renderer, GtkCellRendererState flags = {}) const {
    GdkRectangle cell{0, 0, 64, 64};
    GdkWindow* canvas = gtk_widget_get_window(host->get());
    gdk_draw_rectangle(canvas, host->get()->style->white_gc, true, 0, 0, cell.width, cell.height);
    gtk_cell_renderer_render(renderer, canvas, host->get(), &cell, &cell, &cell, flags);
    const Ref<GdkPixbuf> picture = adopt(gdk_pixbuf_get_from_drawable(
        nullptr, canvas, nullptr, 0, 0, 0, 0, cell.width, cell.height));
    long sum = 0;
    // White bytes add nothing and a black pixel adds 3 * 255 = 765, so an icon painted at half
    // strength gives half the sum. Rows are 64 * 3 = 192 bytes, a multiple of four, and so have no
    // padding that would count.
    for (const guchar byte :
         std::span(gdk_pixbuf_get_pixels(picture), gdk_pixbuf_get_byte_length(picture)))
      sum += 255 - byte;
    return sum;
  }

  GtkWidget* edit(GtkCellRenderer* renderer, const char* text) const {
    g_object_set(renderer, "text", text, "mode", GTK_CELL_RENDERER_MODE_EDITABLE, nullptr);
    GdkRectangle cell{};
    GtkWidget* entry = GTK_WIDGET(
        gtk_cell_renderer_start_editing(renderer, nullptr, host->get(), "7", &cell, &cell, {}));
    gtk_container_add(GTK_CONTAINER(host->get()), entry);
    // A view would take the entry away at this signal; here the handler does, and the editing test
    // waits for that.
    on_signal(entry, "remove-widget", [entry] { gtk_widget_destroy(entry); });
    gtk_cell_editable_start_editing(GTK_CELL_EDITABLE(entry), nullptr);
    gtk_widget_grab_focus(entry);
    return entry;
  }

  std::optional<ScopedWidget> host;
};

TEST_F(Renderers, LargeIconsGetLandscapeBoxes) {
  const Ref<GtkCellRenderer> icon = sink(korvan_icon_renderer_new());
  // The boxes have 2 pixels added both ways. Without them 96 gives a square, while 128 gives 160
  // by 120 and 512 gives 512 by 384, both 4:3.
  for (const auto& [size, padded] :
       {std::pair{96, PixelSize{98, 98}}, {128, {162, 122}}, {512, {514, 386}}}) {
    g_object_set(icon, "size", size, nullptr);
    EXPECT_EQ(measure(icon), padded) << size;
  }
}

TEST_F(Renderers, IconShowsTheStateOfFileAndRow) {
  for (const char* name : {"work/plain/", "work/.hidden/"})
    make_folder(name);
  make_link("work/link", "plain");
  const Ref<GtkCellRenderer> icon = sink(korvan_icon_renderer_new());
  const auto ink_of = [&](const char* name, GtkCellRendererState flags = {}) {
    g_object_set(icon, "file", file(name).get(), nullptr);
    return double(ink(icon, flags));
  };
  const double plain = ink_of("plain");
  // Ratios to a plain folder do not depend on how dark the icon itself is: a hidden folder is
  // painted at three quarters of its strength, and at half once it is cut.
  EXPECT_NEAR(ink_of(".hidden") / plain, 0.75, 0.02);

  const Ref<KorvanClipboardManager> clipboard =
      korvan_clipboard_manager_get_for_display(gdk_display_get_default());
  korvan_clipboard_manager_cut_files(clipboard, RefList<KorvanFile>{file(".hidden").get()});
  EXPECT_NEAR(ink_of(".hidden") / plain, 0.5, 0.02);

  EXPECT_NE(ink_of("link"), plain);
  g_object_set(icon, "emblems", FALSE, nullptr);
  EXPECT_EQ(ink_of("link"), plain);

  // The row's state counts only once follow-state is set; then selection darkens the icon and the
  // pointer lightens it.
  EXPECT_EQ(ink_of("plain", GTK_CELL_RENDERER_SELECTED), plain);
  g_object_set(icon, "follow-state", TRUE, nullptr);
  EXPECT_GT(ink_of("plain", GTK_CELL_RENDERER_SELECTED), plain);
  EXPECT_LT(ink_of("plain", GTK_CELL_RENDERER_PRELIT), plain);
}

TEST_F(Renderers, TextIsEstimatedUnlessItWraps) {
  const Ref<GtkCellRenderer> text = sink(korvan_text_renderer_new());
  // No text is set yet, and the estimate adds two characters to the length. The ten characters
  // below give 12, six times as much; counting their 13 bytes would give 15.
  const PixelSize two_characters = measure(text);
  g_object_set(text, "text", "äöü4567890", nullptr);
  EXPECT_EQ(measure(text).width, two_characters.width * 6);

  g_object_set(text, "wrap-width", 30, nullptr);
  EXPECT_LE(measure(text).width, 30);
  EXPECT_GT(measure(text).height, 2 * two_characters.height);
}

TEST_F(Renderers, WrappedNamesGetNoHyphens) {
  constexpr const char* name = "transparent.png";
  const Ref<GtkCellRenderer> text = sink(korvan_text_renderer_new());
  // Without padding the measured width is that of the text alone and can be compared with the
  // layout made below.
  g_object_set(text, "text", name, "xpad", 0, "ypad", 0, "wrap-mode", PANGO_WRAP_WORD_CHAR,
               nullptr);
  const auto width_of_layout = [&](int wrap_width, bool hyphens) {
    const Ref<PangoLayout> layout = adopt(gtk_widget_create_pango_layout(host->get(), name));
    const Ref<PangoAttrList> attributes = adopt(pango_attr_list_new());
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(hyphens));
    pango_layout_set_attributes(layout, attributes);
    pango_layout_set_width(layout, wrap_width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width;
  };

  bool hyphens_would_show = false;
  for (int wrap_width = 20; wrap_width <= 100; wrap_width += 5) {
    g_object_set(text, "wrap-width", wrap_width, nullptr);
    EXPECT_EQ(measure(text).width, width_of_layout(wrap_width, false)) << wrap_width;
    // Somewhere hyphens must make a difference, or equal widths would prove nothing about them.
    hyphens_would_show |= width_of_layout(wrap_width, true) != width_of_layout(wrap_width, false);
  }
  EXPECT_TRUE(hyphens_would_show);
}

TEST_F(Renderers, EditingPreselectsTheStem) {
  const Ref<GtkCellRenderer> text = sink(korvan_text_renderer_new());
  Strings edits;
  on_signal(text, "edited", [&](const char* path, const char* name) {
    edits.push_back(std::string(path) + ":" + name);
  });

  for (const auto& [name, last_key] :
       {std::pair{"ä.tar.gz", "Return"}, {".profile", "Return"}, {"kept", "Escape"}}) {
    const Weak<GtkWidget> entry = edit(text, name);
    // Typing x replaces the selected part. In ä.tar.gz that is ä.tar, counted as 5 characters and
    // not 6 bytes, which leaves x.gz; in .profile it is the whole name. Escape ends the edit
    // without an edited signal.
    press_keys(std::string("x ") + last_key);
    ASSERT_TRUE(run_until([&] { return !entry; }));
  }
  EXPECT_THAT(edits, ElementsAre("7:x.gz", "7:x"));
}

} // namespace
