/*
 * Fetches the page that the first property page provider offers for a file made in the test's
 * home, finds its controls by their labels and works them as a user would. page_for() looks the
 * providers up, so each test starts the plugins before calling it. The desktop entry tests edit
 * through commit() and push(), then compare the file on disk with the exact bytes, and in one case
 * the mode, that must result.
 */
#include "support/controls.h"
#include "support/pictures.h"
#include "support/plugins.h"
#include "support/test.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

Ref<KorvanxPropertyPage> page_for(std::string_view path) {
  const RefList<KorvanFile> files{listed_file(path).get()};
  const auto providers =
      list_providers<KorvanxPropertyPageProvider>(korvanx_property_page_provider_get_type());
  const RefList<KorvanxPropertyPage> pages =
      korvanx_property_page_provider_get_pages(providers.front(), files.get());
  // The page has to outlive the list that it came in, so it is shared before the list goes. A null
  // result means that the provider offers no page for this file.
  return pages.empty() ? nullptr : share(pages.front());
}

void commit(GtkWidget* entry, const char* text) {
  enter_text(entry, text);
  gtk_widget_activate(entry);
}

TEST(PropertyPages, SuitTheFile) {
  start_with_plugins();
  EXPECT_FALSE(page_for(make_file("a.txt", "text")));

  const auto image = page_for(make_file("a.png", encoded(plain_picture({30, 20}, 0), "png")));
  EXPECT_EQ(shown_text(control(image, "Image Size:")), "30x20 pixels");
  // The page is a temporary that lives until the end of the statement, long enough for its control
  // to be read.
  EXPECT_EQ(shown_text(control(page_for(make_file("b.png", "junk")).get(), "Image Type:")),
            "Unknown");
  EXPECT_EQ(shown_text(control(page_for(make_file("c.gif", sizeless_gif())).get(), "Image Size:")),
            "Unknown");

  const auto link = page_for(make_file("a.desktop", "[Desktop Entry]\nType=Link\nURL=http://a/\n"));
  EXPECT_STREQ(korvanx_property_page_get_label(link), "Link");
  EXPECT_EQ(shown_text(control(link, "URL:")), "http://a/");
  EXPECT_FALSE(gtk_widget_get_visible(control(link, "Command:")));
  EXPECT_STREQ(korvanx_property_page_get_label(page_for(make_file("b.desktop", "junk")).get()),
               "Unknown");
}

TEST(DesktopPage, SavesOnlyWhatWasEditedAndKeepsModeAndLink) {
  // Set before the plugins start, so that GenericName[de] is the key shown and edited, while the
  // plain GenericName has to stay "a".
  g_setenv("LANGUAGE", "de", true);
  start_with_plugins();
  make_file(
      "real.desktop",
      "[Desktop Entry]\n# note\nGenericName=a\nGenericName[de]=b\nComment=caf\xe9\nExec=old\n",
      0750);
  const auto page = page_for(make_link("link.desktop", "real.desktop"));
  ASSERT_EQ(shown_text(control(page, "Description:")), "b");

  // The comment holds a lone 0xE9 byte, which is not valid UTF-8. Activating its entry without an
  // edit must leave that line as it is.
  gtk_widget_activate(control(page, "Comment:"));
  commit(control(page, "Description:"), "c");
  commit(control(page, "Command:"), "new %f");
  push(control(page, "Run in terminal"));
  EXPECT_EQ(content_of("real.desktop"),
            "[Desktop Entry]\n# note\nGenericName=a\nGenericName[de]=c\nComment=caf\xe9\nExec=new "
            "%f\nTerminal=true\n");

  struct stat status {};
  stat(in_home("real.desktop").c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0750U);
}

TEST(DesktopPage, LeavesTheEntryAloneWhenTheWriteFails) {
  start_with_plugins();
  const std::string content = "[Desktop Entry]\nExec=old\n";
  const auto page = page_for(make_file("a.desktop", content));
  // Past the size limit the kernel sends SIGXFSZ, which would end the test; ignored, it lets the
  // write fail with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);

  GtkWidget* command = control(page, "Command:");
  // The old content has 25 bytes and just fits, the new one would need 38. The hard limit stays as
  // it was, so that the soft one can be raised again.
  const rlimit tiny{content.size(), limit.rlim_max};
  // Set up before the commit that brings the error dialog up. It lifts the limit first, so that
  // nothing written afterwards is cut short.
  const DialogAnswer error([&limit](GtkDialog* dialog) {
    setrlimit(RLIMIT_FSIZE, &limit);
    gtk_dialog_response(dialog, GTK_RESPONSE_CLOSE);
  });
  setrlimit(RLIMIT_FSIZE, &tiny);
  commit(command, "something longer");

  EXPECT_THAT(error.texts(), HasSubstr("Failed to save \"" + in_home("a.desktop") + "\"."));
  EXPECT_EQ(content_of("a.desktop"), content);
  EXPECT_EQ(shown_text(command), "old");
}

TEST(DesktopPage, DoesNotEditAReadOnlyEntry) {
  // Root may write to a file of mode 0444, so the privileges have to go before the page looks at
  // it.
  become_unprivileged();
  start_with_plugins();
  const auto page = page_for(make_file("a.desktop", "[Desktop Entry]\nExec=old\n", 0444));
  EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(control(page, "Command:"))));
  EXPECT_FALSE(gtk_widget_is_sensitive(control(page, "Run in terminal")));
}

} // namespace
