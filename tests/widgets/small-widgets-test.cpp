#include "support/controls.h"
#include "support/display.h"
#include "support/leak-checker.h"
#include "support/test.h"
#include "support/widgets.h"
#include "widgets/icon-chooser/vyo-icon-chooser-dialog.h"
#include "widgets/icon-chooser/vyo-thumbnail-preview.h"
#include "widgets/icon-view/vyo-icon-view.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/vyo-compat.h"
#include "widgets/vyo-utils.h"
#include "widgets/vyo-wrap-table.h"
#include "widgets/zelk-heading.h"
#include "widgets/zelk-titled-dialog.h"

namespace {

std::string make_picture(const char* name, int width, int height, guint32 colour = 0x3a7bd5ff) {
  const Ref<GdkPixbuf> picture = adopt(gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, width, height));
  gdk_pixbuf_fill(picture, colour);
  gdk_pixbuf_save(picture, in_home(name).c_str(), "png", nullptr, nullptr);
  return in_home(name);
}

TEST(WrapTable, AsksForTheRowsThatItsWidthNeeds) {
  start_toolkit();
  const struct {
    int children, width, height;
    GdkPoint last;
  } cases[] = {
      {7, 130, 100, {0, 70}}, {6, 170, 65, {42, 35}}, {2, 170, 30, {42, 0}}, {2, 10, 65, {0, 35}}};

  for (const auto& [children, width, height, last] : cases) {
    const ScopedWidget table(vyo_wrap_table_new(true));
    g_object_set(table.get(), "row-spacing", 5, "col-spacing", 2, nullptr);
    gtk_container_add(GTK_CONTAINER(table.get()), gtk_label_new("hidden, so it takes no cell"));
    GtkWidget* child = nullptr;
    for (int i = 0; i < children; ++i) {
      child = shown(gtk_label_new(""));
      gtk_widget_set_size_request(child, 40, 30);
      gtk_container_add(GTK_CONTAINER(table.get()), child);
    }

    GtkAllocation area{0, 0, width, 500};
    GtkRequisition request;
    gtk_widget_size_allocate(table.get(), &area);
    gtk_widget_size_request(table.get(), &request);
    gtk_widget_size_allocate(table.get(), &area);
    const GtkAllocation place = vyo_compat_widget_get_allocation(child);
    EXPECT_EQ(std::tuple(request.height, place.x, place.y), std::tuple(height, last.x, last.y))
        << children << " in " << width;
  }
}

TEST(TitledDialog, MirrorsItsTitleAndClosesOnControlW) {
  start_window_manager();
  const ScopedWidget dialog(zelk_titled_dialog_new_with_buttons(
      "Before", nullptr, GTK_DIALOG_NO_SEPARATOR, "_Done", 7, nullptr));
  ZelkHeading* heading = ZELK_HEADING(find_widget(dialog.get(), zelk_heading_get_type()));
  g_object_set(dialog.get(), "title", "After", "subtitle", "Below", "icon-name", "document-open",
               nullptr);
  {
    const ExpectedLog refusal("g_utf8_validate");
    zelk_heading_set_title(heading, "\xff");
  }
  EXPECT_STREQ(zelk_heading_get_title(heading), "After");
  EXPECT_STREQ(zelk_heading_get_subtitle(heading), "Below");

  show_window(dialog.get());
  screenshot("titled-dialog");
  EXPECT_EQ(vyo_compat_widget_get_allocation(heading).height, 60);
  press_keys("ctrl+w");
  EXPECT_TRUE(run_until([&] { return dialog.destroyed(); }));
}

TEST(ThumbnailPreview, DescribesFilesAndFramesOpaquePictures) {
  start_toolkit();
  vyo_set_data_dir(in_build_tree("share").c_str());
  const ScopedWidget preview(vyo_thumbnail_preview_new());
  const auto show = [&](const std::string& uri) {
    vyo_thumbnail_preview_set_uri(VYO_THUMBNAIL_PREVIEW(preview.get()), uri.c_str());
    return texts_in(preview.get());
  };
  const auto width_shown = [&](const std::string& file) {
    show("file://" + file);
    return size_of(gtk_image_get_pixbuf(GTK_IMAGE(find_widget(preview.get(), GTK_TYPE_IMAGE))))
        .width;
  };

  EXPECT_THAT(show("file://" + make_file("text", std::string(1025, 'x'))),
              HasSubstr("text\n1.0 kB"));
  EXPECT_THAT(show("file:///dev/null"), HasSubstr("null\nCharacter Device"));
  EXPECT_THAT(show("sftp://host/far.png"), HasSubstr("far.png"));
  EXPECT_EQ(width_shown(make_picture("opaque.png", 400, 300)), 128 + 3 + 6);
  EXPECT_EQ(width_shown(make_picture("shaped.png", 400, 300, 0x3a7bd580)), 128);

  vyo_thumbnail_preview_set_uri(VYO_THUMBNAIL_PREVIEW(preview.get()), nullptr);
  EXPECT_FALSE(gtk_widget_get_sensitive(preview.get()));
}

TEST(IconChooser, FindsThePageOfANameOrAFile) {
  start_window_manager();
  // The file chooser loses the buttons of a path that it is still looking up.
  const auto excused = excuse_leaks();
  g_object_set(gtk_settings_get_default(), "gtk-icon-theme-name", "gnome", nullptr);
  const ScopedWidget dialog(
      vyo_icon_chooser_dialog_new("Icons", nullptr, "_Take", GTK_RESPONSE_ACCEPT, nullptr));
  VyoIconChooserDialog* chooser = VYO_ICON_CHOOSER_DIALOG(dialog.get());
  GtkWidget* pages = control(chooser, "Select icon from:");
  GtkWidget* take = gtk_dialog_get_widget_for_response(chooser, GTK_RESPONSE_ACCEPT);
  show_window(chooser);

  EXPECT_FALSE(vyo_icon_chooser_dialog_set_icon(chooser, "no-such-icon"));
  EXPECT_EQ(shown_text(pages), "Application Icons");
  EXPECT_TRUE(vyo_icon_chooser_dialog_set_icon(chooser, "drive-harddisk"));
  EXPECT_EQ(shown_text(pages), "Device Icons");
  EXPECT_EQ(vyo_icon_chooser_dialog_get_icon(chooser), "drive-harddisk");
  EXPECT_TRUE(gtk_widget_get_sensitive(take));
  screenshot("icon-chooser");

  choose(pages, "Emblems");
  EXPECT_FALSE(gtk_widget_get_sensitive(take));

  const std::string picture = make_picture("own.png", 300, 200);
  EXPECT_TRUE(vyo_icon_chooser_dialog_set_icon(chooser, picture.c_str()));
  EXPECT_TRUE(run_until([&] { return vyo_icon_chooser_dialog_get_icon(chooser) == picture; }));
  screenshot("icon-chooser-files");
}

} // namespace
