// GeneralPage: the first page of the properties dialog, with a file's icon, name and facts.
#pragma once

#include "base/source.h"
#include "vfs/system/korvan-vfs-volume-manager.h"
#include "widgets/kit/forms.h"
#include "window-and-dialogs/dialogs/properties/followed-file.h"

// Belongs to one dialog, which adds widget() to itself and passes its file on through set_file().
// The constructor builds all widgets once; later calls only change their contents and visibility.
class GeneralPage {
public:
  // The dialog has a property "file", and gets its title and its icon from this page.
  explicit GeneralPage(GtkWindow* dialog);
  // Signal handlers and the idle call hold the address of this object, so it must neither be
  // copied nor moved.
  GeneralPage(const GeneralPage&) = delete;
  GeneralPage& operator=(const GeneralPage&) = delete;

  GtkWidget* widget() const { return table_; }

  // Null before the first file and after set_file(nullptr).
  KorvanFile* file() const { return file_; }
  // Setting the same file again changes nothing, except that a waiting rename is dropped.
  void set_file(KorvanFile* file);
  void focus_name() const { gtk_widget_grab_focus(GTK_WIDGET(name_entry_)); }

private:
  void lay_out();
  GtkWidget* name_title();
  GtkWidget* kind_box() const;
  GtkWidget* volume_row() const;

  void update();
  void update_icon() const;
  void update_name() const;
  void update_kind() const;
  void update_dates() const;
  void update_volume() const;
  GtkIconTheme* icon_theme() const;

  void schedule_rename();
  void rename() const;
  void change_icon() const;

  // A plain pointer, without a reference; change_icon() takes one for as long as it needs it.
  GtkWindow* dialog_;
  FollowedFile file_;
  // Active from a request to rename until the idle call.
  Source pending_rename_;
  Ref<KorvanVfsVolumeManager> volume_manager_ = korvan_vfs_volume_manager_get_default();

  // Null until lay_out(), like open_with_.
  GtkWidget* table_ = nullptr;
  GtkWidget* icon_ = gtk_image_new();
  GtkWidget* icon_button_ = gtk_button_new();
  GtkWidget* icon_in_button_ = gtk_image_new();
  GtkEntry* name_entry_ = GTK_ENTRY(gtk_entry_new());
  GtkWidget* kind_ = selectable_label(PANGO_ELLIPSIZE_END);
  GtkWidget* open_with_ = nullptr;
  GtkWidget* link_target_ = selectable_label(PANGO_ELLIPSIZE_START);
  GtkWidget* original_path_ = selectable_label(PANGO_ELLIPSIZE_START);
  GtkWidget* deleted_ = selectable_label();
  GtkWidget* modified_ = selectable_label();
  GtkWidget* accessed_ = selectable_label();
  GtkWidget* volume_icon_ = gtk_image_new();
  GtkWidget* volume_name_ = selectable_label();
  GtkWidget* free_space_ = selectable_label();
};
