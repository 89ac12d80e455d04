// A browser window's folder view and its selection, by the names of the files.
#pragma once

#include "model-and-views/views/korvan-standard-view.h"
#include "support/browser.h"

class FolderViewTest : public BrowserTest {
protected:
  // Makes the entries in the folder "work", those that end in '/' as folders, and shows it.
  void show(const Strings& entries, const char* view_type = "KorvanDetailsView");

  KorvanStandardView* standard_view() const { return KORVAN_STANDARD_VIEW(view()); }
  GtkWidget* items() const { return gtk_bin_get_child(GTK_BIN(view())); }
  static Ref<KorvanFile> file(const std::string& name);

  void select(const Strings& names) const;
  Strings selected() const;
  bool selects(const Strings& names) const;

  // Points on the screen.
  GdkPoint point_of(const std::string& name) const;
  GdkPoint empty_spot() const;

  bool is_offered(const char* action_name) const;
  std::string label(const char* action_name) const;
};

// The visible items, without separators.
Strings menu_labels(GtkWidget* menu);

// Keeps the applications of this machine from being offered for any type.
void hide_system_applications();
// `keys` are further lines of the desktop entry.
void install_application(const std::string& name, const std::string& command,
                         const std::string& mime_types, const std::string& keys = {});
