/*
 * Shows a file's icon, name and facts in a form, and lets the user rename the file or change its
 * icon. set_file() follows a file, and update() then refills every part of the page at once and
 * after each change of the file. The size label and the application button are not filled here but
 * bound to the dialog's "file" property. Edits go the other way: the name entry schedules a rename
 * for an idle moment, and the icon button runs a chooser; both report a failure in an error
 * dialog.
 */
#include "window-and-dialogs/dialogs/properties/general-page.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-icon-factory.h"
#include "model-and-views/model/korvan-preferences.h"
#include "vfs/system/korvan-vfs-util.h"
#include "widgets/icon-chooser/choose-icon.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/open-with/korvan-chooser-button.h"
#include "window-and-dialogs/dialogs/properties/korvan-size-label.h"

namespace {

constexpr int icon_size = KORVAN_ICON_SIZE_NORMAL;
constexpr int volume_icon_size = KORVAN_ICON_SIZE_SMALLEST;
constexpr int cell_padding = 3;
constexpr int section_gap = 12;

// A fact without a value takes its whole row away.
void show_fact(GtkWidget* label, const OptionalText& value) {
  gtk_label_set_text(GTK_LABEL(label), or_empty(c_str(value)));
  gtk_widget_set_visible(label, !is_empty(c_str(value)));
}

// File names on disk may be in any encoding, while labels need UTF-8. The result is for display
// only, as the conversion can lose bytes.
OptionalText displayable(const OptionalText& filename) {
  return filename ? take_optional_text(g_filename_display_name(filename->c_str())) : std::nullopt;
}

OptionalText link_target_of(KorvanFile* file) {
  if (!korvan_file_is_symlink(file))
    return std::nullopt;
  return displayable(korvan_vfs_info_get_metadata(korvan_file_get_info(file),
                                                  KORVAN_VFS_INFO_METADATA_LINK_TARGET, nullptr));
}

// Absent for anything but a folder, and when the file system does not tell, so that show_fact()
// hides the row.
OptionalText free_space_of(KorvanFile* file) {
  gint64 bytes = 0;
  if (!korvan_file_is_directory(file) ||
      !korvan_vfs_info_get_free_space(korvan_file_get_info(file), &bytes))
    return std::nullopt;
  return korvan_vfs_humanize_size(bytes);
}

// The MIME type of a link is that of its target, unless there is no target to look at. The broken
// link is tested first because it is a symlink too, and would otherwise be described as a "link
// to" something.
std::string describe_kind(KorvanFile* file) {
  KorvanVfsMimeInfo* type = korvan_file_get_mime_info(file);
  if (std::string_view(korvan_vfs_mime_info_get_name(type)) == "inode/symlink")
    return _("broken link");
  const char* comment = korvan_vfs_mime_info_get_comment(type);
  return korvan_file_is_symlink(file) ? format_text(_("link to %s"), comment) : comment;
}

} // namespace

GeneralPage::GeneralPage(GtkWindow* dialog) : dialog_(dialog) {
  // Must come first, since it creates open_with_ and table_, which are null until then.
  lay_out();
  // Without a file there is nothing to rename; update_name() unlocks the entry for a file that
  // allows it.
  gtk_editable_set_editable(GTK_EDITABLE(name_entry_), false);
  on_signal(icon_button_, "clicked", [this] { change_icon(); });
  on_signal(name_entry_, "activate", [this] { schedule_rename(); });
  on_signal(name_entry_, "focus-out-event", [this] {
    schedule_rename();
    // False lets the entry's own focus handling run after this handler.
    return false;
  });
}

void GeneralPage::lay_out() {
  GtkWidget* size = shown(korvan_size_label_new());
  open_with_ = shown(korvan_chooser_button_new());
  // These two widgets get the file straight from the dialog, so the dialog has to announce each
  // change of its "file" property.
  for (GtkWidget* follower : {size, open_with_})
    vyo_binding_new(dialog_, "file", follower, "file");

  FormTable table(0, cell_padding);
  table.add_row({name_title(), shown(name_entry_)});
  table.add_wide(spacer(section_gap));
  table.add_fact(_("Kind:"), kind_box());
  table.add_fact(_("Open With:"), open_with_);
  table.add_fact(_("Link Target:"), link_target_);
  table.add_fact(_("Original Path:"), original_path_);
  table.add_wide(spacer(section_gap));
  table.add_fact(_("Deleted:"), deleted_);
  table.add_fact(_("Modified:"), modified_);
  table.add_fact(_("Accessed:"), accessed_);
  table.add_wide(spacer(section_gap));
  table.add_fact(_("Size:"), size);
  table.add_fact(_("Volume:"), volume_row());
  table.add_fact(_("Free Space:"), free_space_);
  table.add_wide(spacer(section_gap));
  table_ = with_border(table.widget(), 6);
}

// Both the button and the plain icon are put in the row, and update_icon() shows just one of them.
GtkWidget* GeneralPage::name_title() {
  GtkWidget* label = bold_label(_("Name:"), align_end);
  set_label_for(label, GTK_WIDGET(name_entry_));
  gtk_container_add(GTK_CONTAINER(icon_button_), shown(icon_in_button_));
  return hbox(6, {icon_button_, icon_, at_end(expanding(label))});
}

// The box lies above the label and takes its pointer events, so that the tooltip appears over it.
// update_kind() finds the box as the label's parent, so nothing may be put between the two.
GtkWidget* GeneralPage::kind_box() const {
  return containing(
      new_object<GtkWidget>(GTK_TYPE_EVENT_BOX, "above-child", true, "visible-window", false),
      kind_);
}

GtkWidget* GeneralPage::volume_row() const {
  GtkWidget* row = hbox(6, {shown(volume_icon_), expanding(volume_name_)});
  // show_fact() hides only the name; the binding takes the icon beside it along.
  vyo_binding_new(volume_name_, "visible", row, "visible");
  return row;
}

void GeneralPage::set_file(KorvanFile* file) {
  // A rename still waiting was meant for the previous file, and would give its text to the new
  // one.
  pending_rename_.stop();
  file_.follow(file, [this] { update(); });
}

void GeneralPage::update() {
  korvan_file_ensure_info(file_);
  gtk_window_set_title(
      dialog_, format_text(_("%s - Properties"), korvan_file_get_display_name(file_)).c_str());
  update_icon();
  update_name();
  update_kind();
  // An application is chosen for documents only: folders and executable files have no such row.
  gtk_widget_set_visible(open_with_,
                         korvan_file_is_regular(file_) && !korvan_file_is_executable(file_));
  show_fact(link_target_, link_target_of(file_));
  show_fact(original_path_, displayable(korvan_file_get_original_path(file_)));
  update_dates();
  show_fact(free_space_, free_space_of(file_));
  update_volume();
}

GtkIconTheme* GeneralPage::icon_theme() const {
  return gtk_icon_theme_get_for_screen(gtk_window_get_screen(dialog_));
}

void GeneralPage::update_icon() const {
  const Ref<KorvanIconFactory> factory = korvan_icon_factory_get_for_icon_theme(icon_theme());
  const Ref<GdkPixbuf> loaded =
      korvan_icon_factory_load_file_icon(factory, file_, KORVAN_FILE_ICON_STATE_DEFAULT, icon_size);
  // The factory may return a picture larger than asked for, which would stretch the row.
  const Ref<GdkPixbuf> picture = vyo_gdk_pixbuf_scale_down(loaded, true, icon_size, icon_size);
  gtk_window_set_icon(dialog_, picture);
  for (GtkWidget* image : {icon_, icon_in_button_})
    gtk_image_set_from_pixbuf(GTK_IMAGE(image), picture);

  // The button replaces the plain icon only for a writable desktop file, the one kind whose icon
  // can be changed here.
  const bool changeable = korvan_file_is_writable(file_) && korvan_file_is_desktop_file(file_);
  gtk_widget_set_visible(icon_button_, changeable);
  gtk_widget_set_visible(icon_, !changeable);
}

void GeneralPage::update_name() const {
  gtk_editable_set_editable(GTK_EDITABLE(name_entry_), korvan_file_is_renameable(file_));
  const std::string name = korvan_file_get_display_name(file_);
  // This runs after each change of the file. Setting an equal text again would take the focus and
  // lose the cursor's place for nothing.
  if (name == gtk_entry_get_text(name_entry_))
    return;

  gtk_entry_set_text(name_entry_, name.c_str());
  // Focusing an entry selects all its text by default, so the narrower selection below has to
  // follow it. For "photo.jpg" the dot is at byte 5, and "photo" is selected, ready to be typed
  // over. A leading dot, as in ".profile", is no extension, and everything stays selected. The
  // region counts characters and not bytes, hence the conversion.
  focus_name();
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
    gtk_editable_select_region(GTK_EDITABLE(name_entry_), 0,
                               int(g_utf8_strlen(name.c_str(), gssize(dot))));
}

void GeneralPage::update_kind() const {
  gtk_label_set_text(GTK_LABEL(kind_), describe_kind(file_).c_str());
  with_tooltip(gtk_widget_get_parent(kind_),
               korvan_vfs_mime_info_get_name(korvan_file_get_mime_info(file_)));
}

void GeneralPage::update_dates() const {
  const auto style = KorvanDateStyle(korvan_preferences_get_value("misc-date-style"));
  show_fact(deleted_, korvan_file_get_deletion_date(file_, style));
  show_fact(modified_, korvan_file_get_date_string(file_, KORVAN_FILE_DATE_MODIFIED, style));
  show_fact(accessed_, korvan_file_get_date_string(file_, KORVAN_FILE_DATE_ACCESSED, style));
}

void GeneralPage::update_volume() const {
  // A trashed file is shown without a volume, and a null volume hides the whole row.
  KorvanVfsVolume* volume =
      korvan_file_is_trashed(file_) ? nullptr : korvan_file_get_volume(file_, volume_manager_);
  show_fact(volume_name_, optional_text(volume ? korvan_vfs_volume_get_name(volume) : nullptr));
  if (!volume)
    return;
  const Ref<KorvanIconFactory> factory = korvan_icon_factory_get_for_icon_theme(icon_theme());
  const char* icon = korvan_vfs_volume_lookup_icon_name(volume, icon_theme());
  gtk_image_set_from_pixbuf(
      GTK_IMAGE(volume_icon_),
      korvan_icon_factory_load_icon(factory, icon, volume_icon_size, false).get());
}

// An error dialog must not run in the middle of a focus change.
void GeneralPage::schedule_rename() {
  // Enter and the loss of focus can both ask for a rename before the idle call comes; the second
  // request joins the first.
  if (file_ && !pending_rename_.active())
    pending_rename_.start_idle(G_PRIORITY_DEFAULT, [this] { rename(); });
}

// The file is set here: schedule_rename() checks for it, and set_file() drops a waiting call.
void GeneralPage::rename() const {
  const std::string old_name = korvan_file_get_display_name(file_);
  const std::string name = gtk_entry_get_text(name_entry_);
  if (g_utf8_collate(name.c_str(), old_name.c_str()) == 0)
    return;

  if (Error error; !korvan_file_rename(file_, name.c_str(), error.out())) {
    // The old name goes back before the dialog opens, so the focus change that the dialog causes
    // finds nothing left to rename.
    gtk_entry_set_text(name_entry_, old_name.c_str());
    korvan_dialogs_show_error(dialog_, error.get(), _("Failed to rename \"%s\""), old_name.c_str());
  }
}

void GeneralPage::change_icon() const {
  // The chooser runs its own main loop, in which the dialog can be closed. The reference keeps the
  // dialog until the end, the name is copied for the message, and file_ is tested again
  // afterwards.
  const Ref<GtkWindow> keep = share(dialog_);
  const std::string name = korvan_file_get_display_name(file_);
  const OptionalText icon = choose_icon(dialog_, name.c_str(), korvan_file_get_custom_icon(file_));
  if (Error error; icon && file_ && !korvan_file_set_custom_icon(file_, icon->c_str(), error.out()))
    korvan_dialogs_show_error(dialog_, error.get(), _("Failed to change icon of \"%s\""),
                              name.c_str());
}
