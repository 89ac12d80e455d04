/*
 * Draws cell renderers into an off-screen pixmap and checks single pixels of the result. The
 * fixture keeps one realized window, which lends the pixmap its depth and the renderer its widget.
 * A test sets properties on a renderer, has it drawn on black in a chosen state and reads colours
 * at points where a wrong size, position or state would show.
 */
#include "support/display.h"
#include "support/pictures.h"
#include "support/test.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/vyo-cell-renderer-ellipsized-text.h"
#include "widgets/vyo-cell-renderer-icon.h"

namespace {

constexpr guint32 red = 0xff0000ff;
constexpr guint32 black = 0x000000ff;

class CellRenderers : public testing::Test {
protected:
  CellRenderers() {
    // The toolkit has to be started before the window is made, which is why the member starts out
    // empty. Realizing gives the window the GdkWindow that pixmaps are made from.
    start_toolkit();
    gtk_widget_realize(window.emplace(gtk_window_new(GTK_WINDOW_TOPLEVEL)).get());
  }

  // A square cell on black.
  Ref<GdkPixbuf> rendered(GtkCellRenderer* renderer, int size,
                          GtkCellRendererState flags = {}) const {
    // A depth of -1 takes the window's depth.
    const auto canvas = adopt(gdk_pixmap_new(gtk_widget_get_window(window->get()), size, size, -1));
    // A new pixmap has undefined contents. A fresh cairo context paints opaque black, and it is
    // released before the renderer draws.
    cairo_paint(own(gdk_cairo_create(canvas)).get());
    const GdkRectangle cell{0, 0, size, size};
    gtk_cell_renderer_render(renderer, canvas, window->get(), &cell, &cell, &cell, flags);
    return adopt(gdk_pixbuf_get_from_drawable(nullptr, canvas, nullptr, 0, 0, 0, 0, size, size));
  }

  std::optional<ScopedWidget> window;
};

TEST_F(CellRenderers, AnIconFileIsFittedCentredAndTintedWhenSelected) {
  const Ref<GtkCellRenderer> icon = sink(vyo_cell_renderer_icon_new());
  const std::string file = make_file("wide.png", encoded(plain_picture({200, 100}, red), "png"));
  g_object_set(icon, "icon", file.c_str(), nullptr);
  const Ref<GdkPixbuf> plain = rendered(icon, 48);
  // 200 by 100 shrinks to 48 by 24, which leaves (48 - 24) / 2 = 12 black rows above, so rows 11
  // and 12 lie on either side of the edge.
  EXPECT_EQ(color_at(plain, 24, 11), black);
  EXPECT_EQ(color_at(plain, 24, 12), red);
  EXPECT_NE(color_at(rendered(icon, 48, GTK_CELL_RENDERER_SELECTED).get(), 24, 24), red);

  // A file that cannot be loaded leaves the cell black, and setting and drawing it together log a
  // single message.
  const ExpectedLog failure("Failed to load \"/no/such.png\"");
  g_object_set(icon, "icon", "/no/such.png", nullptr);
  EXPECT_EQ(color_at(rendered(icon, 48).get(), 24, 24), black);
  EXPECT_EQ(failure.count(), 1);
}

TEST_F(CellRenderers, ASelectedTextGetsABoxOfItsOwnOnlyWhenItFollowsTheState) {
  const Ref<GtkCellRenderer> text = sink(vyo_cell_renderer_ellipsized_text_new());
  // Spaces take up width but draw no glyphs, so the pixel in the middle can show nothing but the
  // background.
  g_object_set(text, "text", "      ", "xalign", 0.5, nullptr);
  EXPECT_EQ(color_at(rendered(text, 100, GTK_CELL_RENDERER_SELECTED).get(), 50, 50), black);

  g_object_set(text, "follow-state", TRUE, nullptr);
  const Ref<GdkPixbuf> boxed = rendered(text, 100, GTK_CELL_RENDERER_SELECTED);
  EXPECT_NE(color_at(boxed, 50, 50), black);
  // The box is as wide as the centred text, not as the cell, so a point near the left edge stays
  // black.
  EXPECT_EQ(color_at(boxed, 10, 50), black);
}

} // namespace
