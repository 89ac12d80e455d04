/*
 * Drags things onto a folder view, from within it and from DragSite, a popup window that plays a
 * foreign program, and checks what ends up on disk, in the selection or in an error dialog.
 * DragSite proposes a file name when the drag begins; when the view asks for data, it notes the
 * property that the two share and hands over the text offered for that target. A DialogAnswer is
 * set up before the drag that brings up its dialog.
 */
#include "model-and-views/views/standard-view/foreign-drops.h"
#include "support/folder-view.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"

#include <map>

namespace {

// Another program's window, from which a drag offers the given targets.
class DragSite {
public:
  using Offer = std::pair<const std::string, std::string>;

  DragSite(std::initializer_list<Offer> offers) : offers_(offers) {
    std::vector<GtkTargetEntry> targets;
    for (const auto& [name, data] : offers_)
      targets.push_back(target_entry(name.c_str(), 0));
    gtk_drag_source_set(window_.get(), GDK_BUTTON1_MASK, targets.data(), int(targets.size()),
                        GDK_ACTION_COPY);
    on_signal(window_.get(), "drag-begin",
              [this](GdkDragContext* context) { propose_name(context); });
    on_signal(window_.get(), "drag-data-get",
              [this](GdkDragContext* context, GtkSelectionData* data) { provide(context, data); });
    on_signal(window_.get(), "drag-end", [this] { ended_ = true; });
    gtk_window_set_default_size(window_.window(), 40, 40);
    gtk_widget_show(window_.get());
    settle();
  }

  void drag_to(GdkPoint point) {
    drag(centre_of(window_.get()), point);
    EXPECT_TRUE(run_until([this] { return ended_; }));
  }

  // Read when the drag begins, so it can still be changed after construction.
  std::string file_name = "saved.txt";
  // Where the view has asked for a direct save.
  std::string destination;

private:
  static GdkAtom direct_save() { return gdk_atom_intern("XdndDirectSave0", false); }
  static GdkAtom plain_text() { return gdk_atom_intern("text/plain", false); }

  void propose_name(GdkDragContext* context) const {
    gdk_property_change(context->source_window, direct_save(), plain_text(), 8,
                        GDK_PROP_MODE_REPLACE, reinterpret_cast<const guchar*>(file_name.data()),
                        int(file_name.size()));
  }

  // In the direct save protocol the target replaces the proposed name with a full URI before it
  // requests the data, so the property is read here and not earlier. In other drags it still holds
  // the proposed name.
  void provide(GdkDragContext* context, GtkSelectionData* data) {
    Owned<guchar> bytes;
    int length = 0;
    gdk_property_get(context->source_window, direct_save(), plain_text(), 0, 1024, false, nullptr,
                     nullptr, &length, out(bytes));
    destination.assign(reinterpret_cast<const char*>(bytes.get()), length);
    const std::string& text = offers_.at(take_text(gdk_atom_name(data->target)));
    gtk_selection_data_set(data, data->target, 8, reinterpret_cast<const guchar*>(text.data()),
                           int(text.size()));
  }

  // Sorted by name, so the targets are offered in that order and not as written: _NETSCAPE_URL
  // comes before text/uri-list.
  std::map<std::string, std::string> offers_;
  ScopedWidget window_{gtk_window_new(GTK_WINDOW_POPUP)};
  // Stays true after the first drag, so a second drag_to on the same site would not wait; the
  // tests use one site per drag.
  bool ended_ = false;
};

using Drop = FolderViewTest;

class DropInEveryWidget : public FolderViewTest, public testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Views, DropInEveryWidget,
                         testing::Values("KorvanIconView", "KorvanDetailsView"));

TEST_P(DropInEveryWidget, SelectionMovesIntoAFolder) {
  show({"a", "b", "c", "dir/"}, GetParam());
  select({"a", "b"});
  drag(point_of("a"), point_of("dir"));
  ASSERT_TRUE(run_until([] { return names_in("work") == Strings{"c", "dir"}; }));
  EXPECT_THAT(names_in("work/dir"), ElementsAre("a", "b"));
}

TEST_P(DropInEveryWidget, RightButtonAsksAndDismissingDoesNothing) {
  show({"a", "dir/"}, GetParam());
  Strings choices;
  Source inside;
  // Polls while the drag is under way. The timer goes on until a menu holds the grab, then notes
  // the labels, cancels the menu and ends itself, which is what the wait below looks for.
  inside.start_timeout(20, [&] {
    GtkWidget* menu = gtk_grab_get_current();
    if (!GTK_IS_MENU(menu))
      return true;
    choices = menu_labels(menu);
    gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
    return false;
  });
  korvan_preferences_set_value("mouseup-menu", TRUE);
  drag(point_of("a"), point_of("dir"), 3);
  ASSERT_TRUE(run_until([&] { return !inside.active(); }));
  EXPECT_THAT(choices, Contains("Copy here"));
  EXPECT_THAT(names_in("work/dir"), IsEmpty());
}

TEST_F(Drop, ForeignFilesAreCopiedAndSelected) {
  show({"a"});
  DragSite({{"text/uri-list", "file://" + make_file("elsewhere/b", "text") + "\r\n"}})
      .drag_to(empty_spot());
  ASSERT_TRUE(selects({"b"}));
  EXPECT_EQ(content_of("work/b"), "text");
  EXPECT_TRUE(exists("elsewhere/b"));
}

TEST_F(Drop, WebAddressBecomesALinkUnderAFreeName) {
  show({"page.desktop", "page0.desktop"});
  // Both targets give the address, but just the second has a title, and that title becomes the
  // name: page and page0 are taken, so page1 is used.
  DragSite({{"text/uri-list", "https://example.org/\r\n"},
            {"_NETSCAPE_URL", "https://example.org/\npage"}})
      .drag_to(empty_spot());
  EXPECT_THAT(
      content_of("work/page1.desktop"),
      HasSubstr("Type=Link\nName=page\nIcon=gnome-fs-bookmark\nURL=https://example.org/\n"));
  EXPECT_EQ(content_of("work/page.desktop"), "page.desktop");

  const DialogAnswer error(GTK_RESPONSE_CLOSE);
  DragSite({{"_NETSCAPE_URL", "https://example.org/\n../escape"}}).drag_to(empty_spot());
  EXPECT_THAT(error.texts(),
              HasSubstr("Failed to create a link for the URL \"https://example.org/\""));
  EXPECT_FALSE(exists("escape.desktop"));
}

TEST_F(Drop, DirectSaveIsToldAPlaceInsideTheFolder) {
  show({"dir/"});
  {
    DragSite site({{"XdndDirectSave0", "S"}});
    site.drag_to(point_of("dir"));
    EXPECT_EQ(site.destination, "file://" + in_home("work/dir/saved.txt"));
  }
  for (const char* name : {"..", ".", "a/b"}) {
    DragSite site({{"XdndDirectSave0", "S"}});
    site.file_name = name;
    const DialogAnswer error(GTK_RESPONSE_CLOSE);
    site.drag_to(empty_spot());
    EXPECT_THAT(error.texts(), HasSubstr("Invalid filename provided by XDS drag site"));
    // provide sets destination, so an empty one shows that the view refused the name before it
    // requested any data.
    EXPECT_EQ(site.destination, "");
  }
}

TEST_F(Drop, DirectSaveCountsOnlyWhenTheSourceHasSaved) {
  show({});
  EXPECT_TRUE(finish_direct_save(nullptr, folder_at("work").get(), "S"));
  for (const char* reply : {"E", "", "SS"})
    EXPECT_FALSE(finish_direct_save(nullptr, folder_at("work").get(), reply)) << reply;
}

TEST_F(Drop, HoveringAtTheEdgeScrolls) {
  make_large_folder("work", 200);
  show({});
  const DragSite site({{"_NETSCAPE_URL", ""}});
  const GdkPoint edge =
      on_screen(gtk_widget_get_window(items()), 100, items()->allocation.height - 5);
  // The press at 20, 20 hits the site's window, and the move by 15 pixels both ways starts the
  // drag before the pointer goes over the view and rests 5 pixels above its lower edge.
  move_pointer({20, 20});
  press_button();
  for (const GdkPoint point : {GdkPoint{35, 35}, empty_spot(), edge})
    move_pointer(point);
  EXPECT_TRUE(
      run_until([&] { return gtk_scrolled_window_get_vadjustment(standard_view())->value > 200; }));
  // Escape ends the drag while the button is still down, so releasing it drops nothing.
  press_keys("Escape");
  release_button();
}

} // namespace
