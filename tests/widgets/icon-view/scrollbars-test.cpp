#include "support/display.h"
#include "support/test.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"

#include <random>

namespace {

// Items of unequal size can need less room in a narrower view, so that a scrollbar, once shown,
// seems not to be needed. The scrolled window would go back and forth for ever.
TEST(IconViewScrollbars, ComeToRestAtEverySize) {
  start_toolkit();
  std::minstd_rand dice(1);
  for (int round = 0; round < 12; ++round) {
    const Ref<GtkListStore> store = adopt(gtk_list_store_new(2, G_TYPE_INT, G_TYPE_INT));
    for (int item = 0; item < 4 + round; ++item)
      gtk_list_store_insert_with_values(store, nullptr, -1, 0, int(40 + dice() % 50), 1,
                                        int(30 + dice() % 70), -1);

    GtkWidget* view = shown(vyo_icon_view_new_with_model(GTK_TREE_MODEL(store.get())));
    g_object_set(view, "layout-mode",
                 round % 2 ? VYO_ICON_VIEW_LAYOUT_COLS : VYO_ICON_VIEW_LAYOUT_ROWS, nullptr);
    GtkCellRenderer* cell = gtk_cell_renderer_pixbuf_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(view), cell, false);
    gtk_cell_layout_set_attributes(GTK_CELL_LAYOUT(view), cell, "width", 0, "height", 1, nullptr);
    const ScopedWidget scroller(scrolled(view, GTK_SHADOW_NONE));

    GtkAllocation area{};
    int allocations = 0;
    on_signal(view, "size-allocate", [&] {
      if (++allocations > 100)
        g_error("No rest at %d x %d in round %d", area.width, area.height, round);
    });
    for (area.width = 150; area.width < 450; area.width += 11)
      for (area.height = 120; area.height < 400; area.height += 11) {
        allocations = 0;
        gtk_widget_size_allocate(scroller.get(), &area);
      }
  }
}

} // namespace
