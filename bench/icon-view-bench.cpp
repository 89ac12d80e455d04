// The icon view and the tree view with 100,000 rows.
#include "bench/support/bench.h"
#include "support/display.h"
#include "widgets/icon-view/state.h"
#include "widgets/vyo-tree-view.h"

namespace {

constexpr int large_count = 100'000;
constexpr int small_count = 1'000;
constexpr int icon_size = 48;
constexpr int wrap_width = 112;
enum { icon_column, name_column };

// Rows 0, 7, 14 and so on get a name that wraps at the width set in pack_cells(), so that item
// heights differ and the layout cannot rely on a single one.
std::string name_for(int row) {
  return format_text(row % 7 ? "file-%06d.txt" : "a name that takes more than one line %06d.txt",
                     row);
}

void insert_row(GtkListStore* store, int position, int row) {
  // One picture is shared by the rows, so that the memory and time of making icons stay out of the
  // figures.
  static GdkPixbuf* const icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, icon_size, icon_size);
  // Inserts the row with its values in one step, so the view does not first see an empty row and
  // then a change to it. The -1 ends the list of columns.
  gtk_list_store_insert_with_values(store, nullptr, position, icon_column, icon, name_column,
                                    name_for(row).c_str(), -1);
}

Ref<GtkListStore> store_of(int count) {
  start_window_manager();
  Ref<GtkListStore> store = adopt(gtk_list_store_new(2, GDK_TYPE_PIXBUF, G_TYPE_STRING));
  for (int row = 0; row < count; ++row)
    insert_row(store, row, row);
  return store;
}

// Takes the layout interface, so the same cells go into the icon views and into a column of the
// tree view.
void pack_cells(GtkCellLayout* layout) {
  GtkCellRenderer* icon = gtk_cell_renderer_pixbuf_new();
  auto* name = new_object<GtkCellRenderer>(GTK_TYPE_CELL_RENDERER_TEXT, "wrap-mode",
                                           PANGO_WRAP_WORD_CHAR, "wrap-width", wrap_width);
  gtk_cell_layout_pack_start(layout, icon, false);
  gtk_cell_layout_pack_start(layout, name, false);
  gtk_cell_layout_add_attribute(layout, icon, "pixbuf", icon_column);
  gtk_cell_layout_add_attribute(layout, name, "text", name_column);
}

GtkWidget* window_around(GtkWidget* view) {
  auto* scrolled = new_object<GtkWidget>(GTK_TYPE_SCROLLED_WINDOW, "child", view);
  gtk_widget_show_all(scrolled);
  return new_object<GtkWidget>(GTK_TYPE_WINDOW, "child", scrolled, "default-width", 800,
                               "default-height", 600);
}

// Until an exposure has asked a row for its data.
Seconds first_paint(GType type, GtkListStore* store) {
  // Declared outside the timed lambda, so that destroying the window does not count towards the
  // first paint.
  std::optional<ScopedWidget> window;
  bool exposing = false;
  bool painted = false;
  // Cells are also asked for data when they are measured, and such calls do not count. Once set,
  // the flag stays set.
  const std::function<void()> on_cell_data = [&] { painted |= exposing; };
  return timed([&] {
    auto* view = new_object<GtkWidget>(type, "model", store);
    pack_cells(GTK_CELL_LAYOUT(view));
    // An extra cell without a picture. It is there for its data function, which tells when the
    // view reads a row.
    GtkCellRenderer* probe = gtk_cell_renderer_pixbuf_new();
    gtk_cell_layout_pack_end(GTK_CELL_LAYOUT(view), probe, false);
    gtk_cell_layout_set_cell_data_func(
        GTK_CELL_LAYOUT(view), probe,
        [](GtkCellLayout*, GtkCellRenderer*, GtkTreeModel*, GtkTreeIter*, gpointer function) {
          (*static_cast<std::function<void()>*>(function))();
        },
        const_cast<std::function<void()>*>(&on_cell_data), nullptr);
    // "event" comes before the view handles the exposure and "event-after" follows it, so the flag
    // is true just in between. Returning false lets the view go on and paint.
    on_signal(view, "event", [&](GdkEvent* event) {
      exposing = event->type == GDK_EXPOSE;
      return false;
    });
    on_signal(view, "event-after", [&] { exposing = false; });
    gtk_widget_show(window.emplace(window_around(view)).get());
    while (!painted)
      g_main_context_iteration(nullptr, true);
    gdk_flush();
  });
}

struct ShownView {
  // The members are initialised in the order of their declaration: the view needs the store, and
  // the window needs the view.
  explicit ShownView(int count)
      : store(store_of(count)),
        view(new_object<VyoIconView>(vyo_icon_view_get_type(), "model", store.get(),
                                     "selection-mode", GTK_SELECTION_MULTIPLE)),
        window(window_around(GTK_WIDGET(view))) {
    pack_cells(GTK_CELL_LAYOUT(view));
    show_window(window.get());
    // The main loop runs until the layout is final, so that its leftovers do not fall into a
    // measurement.
    while (view->state->grid.is_provisional() || view->state->layout_timer.active())
      g_main_context_iteration(nullptr, true);
    // Nine tenths down, which is row 90,000 of 100,000. Work that walks from the first row to the
    // visible ones would cost much more there than at the top.
    vyo_icon_view_scroll_to_path(view, row_path(count * 9 / 10).get(), true, 0, 0);
    settle();
  }

  Ref<GtkListStore> store;
  VyoIconView* view;
  ScopedWidget window;
};

// Returns the total for the rounds, not the mean, so both sides of a comparison must use the same
// count.
Seconds repeated(int count, const std::function<void(int)>& step) {
  return timed([&] {
    for (int round = 0; round < count; ++round)
      step(round);
  });
}

Seconds exposures(VyoIconView* view) {
  return repeated(20, [=](int) {
    // Queues, paints and flushes in each round, since draws that are merely queued would merge
    // into one.
    gtk_widget_queue_draw(GTK_WIDGET(view));
    gdk_window_process_all_updates();
    gdk_flush();
  });
}

Seconds hit_tests(VyoIconView* view) {
  // The divisors share no factor, so the 20,000 positions are all different, and they stay within
  // the 800 by 600 window.
  return repeated(
      20'000, [=](int round) { vyo_icon_view_get_path_at_pos(view, round % 780, round % 577); });
}

Seconds visible_ranges(VyoIconView* view) {
  TreePath first;
  return repeated(5'000, [&](int) { vyo_icon_view_get_visible_range(view, &first, nullptr); });
}

Seconds band_steps(VyoIconView* view) {
  GtkWidget* widget = GTK_WIDGET(view);
  view->state->rubber_band.start(view->state->visible_area().origin());
  // Ends the rubber band on leaving the function, so that the next trial can start one afresh.
  const ScopeExit stop([=] { view->state->rubber_band.stop(); });
  return repeated(500, [=](int round) {
    // Moves the pointer by a pixel each way per round, with y starting over after 400: round 450
    // is at 650, 150. The pointer has to move for real before the update.
    const GdkPoint point = on_screen(gtk_widget_get_window(widget), 200 + round, 100 + round % 400);
    gdk_display_warp_pointer(gtk_widget_get_display(widget), gtk_widget_get_screen(widget), point.x,
                             point.y);
    view->state->rubber_band.update();
  });
}

// The cost of doing something to every row of a shown view, the layout that follows included.
void check_row_by_row(const char* what, bool starts_full,
                      const std::function<void(ShownView&, int row)>& change) {
  check_scaling(
      format_text("Icon view: %s, row by row", what),
      [&](int count) {
        // Built before the clock starts. With `starts_full` unset, the change itself adds the rows
        // to an empty view.
        ShownView shown(starts_full ? count : 0);
        // Layout may be put off until after the changes, so it is flushed and added. Otherwise
        // putting it off would look like speed.
        return repeated(count, [&](int row) { change(shown, row); }) +
               timed([&] { shown.view->state->flush_layout(); });
      },
      large_count, 3);
}

GtkTreeIter iter_of(GtkListStore* store, int row) {
  GtkTreeIter iter;
  gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store), &iter, nullptr, row);
  return iter;
}

} // namespace

MEASURE(icon_view_first_paint) {
  // One store serves both views, so that filling it stays out of the comparison.
  const Ref<GtkListStore> store = store_of(large_count);
  compare(
      "Icon view: first paint, against GtkIconView", 0.1,
      [&] { return first_paint(vyo_icon_view_get_type(), store); },
      [&] { return first_paint(GTK_TYPE_ICON_VIEW, store); }, 1);
}

MEASURE(icon_view_per_event) {
  const std::pair<const char*, Seconds (*)(VyoIconView*)> works[] = {
      {"expose", exposures},
      {"hit test", hit_tests},
      {"visible range", visible_ranges},
      {"rubber-band step", band_steps}};
  const ShownView large(large_count);
  const ShownView small(small_count);
  for (const auto& [what, work] : works) {
    // The function is copied into a capture of its own because a structured binding cannot be
    // captured directly. The view is held by reference and lives until the comparisons are over.
    const auto on = [work = work](const ShownView& shown) {
      return [&shown, work] {
        // Two windows are open, and a covered one would get little or nothing to paint, so the
        // measured one is raised first. The work times itself, which leaves this out.
        gtk_window_present(shown.window.window());
        settle();
        return work(shown.view);
      };
    };
    // A hundred times the rows may at most double the cost of an event.
    compare(format_text("Icon view: %s, against 1,000 rows", what), 2, on(large), on(small));
  }
}

MEASURE(icon_view_row_by_row) {
  check_row_by_row("appending", false,
                   [](ShownView& shown, int row) { insert_row(shown.store, row, row); });
  check_row_by_row("inserting at the front", false,
                   [](ShownView& shown, int row) { insert_row(shown.store, 0, row); });
  check_row_by_row("changing", true, [](ShownView& shown, int row) {
    GtkTreeIter iter = iter_of(shown.store, row);
    // Taking the name of the next row changes some heights: row 6 gets a long name and row 7 a
    // short one.
    gtk_list_store_set(shown.store, &iter, name_column, name_for(row + 1).c_str(), -1);
  });
  check_row_by_row("selecting", true, [](ShownView& shown, int row) {
    vyo_icon_view_select_path(shown.view, row_path(row).get());
  });
  check_row_by_row("deleting from the front", true, [](ShownView& shown, int) {
    // Row 0 is fetched anew each time because the rows move up after a removal.
    GtkTreeIter iter = iter_of(shown.store, 0);
    gtk_list_store_remove(shown.store, &iter);
  });
}

MEASURE(tree_view_click) {
  check_scaling("Tree view: a click with all rows selected", [](int count) {
    // Fixed-height mode requires columns with fixed sizing, which is why the column below has a
    // fixed width.
    auto* view = new_object<GtkTreeView>(vyo_tree_view_get_type(), "model", store_of(count).get(),
                                         "fixed-height-mode", TRUE);
    auto* column = new_object<GtkTreeViewColumn>(GTK_TYPE_TREE_VIEW_COLUMN, "sizing",
                                                 GTK_TREE_VIEW_COLUMN_FIXED, "fixed-width", 400);
    pack_cells(GTK_CELL_LAYOUT(column));
    gtk_tree_view_append_column(view, column);
    const ScopedWidget window(window_around(GTK_WIDGET(view)));
    show_window(window.get());

    GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_MULTIPLE);
    // Done before the handler is connected, so that selecting the rows does not run it.
    gtk_tree_selection_select_all(selection);
    // As in a folder view, which reads the selection whenever it changes.
    on_signal(selection, "changed", [=] { gtk_tree_selection_count_selected_rows(selection); });

    GdkEventButton event{};
    // The tree view takes clicks on rows from its bin window, and the coordinates are relative to
    // that window.
    event.window = gtk_tree_view_get_bin_window(view);
    event.x = event.y = icon_size;
    event.button = 1;
    return timed([&] {
      // Both halves of the click are timed, since the selection may change on either.
      for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        event.type = type;
        gtk_widget_event(GTK_WIDGET(view), reinterpret_cast<GdkEvent*>(&event));
      }
    });
  });
}
