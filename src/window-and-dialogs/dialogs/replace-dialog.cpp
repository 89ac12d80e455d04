// The question whether one file should replace another, with both shown.
#include "base/kit.h"
#include "model-and-views/model/korvan-file.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "model-and-views/model/korvan-preferences.h"
#include "model-and-views/model/korvan-util.h"
#include "vfs/system/korvan-vfs-util.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

namespace {

// The right edge for wide cells: texts start in column 1 or 2 and run up to here, beside the
// icons.
constexpr guint column_count = 3;

// Skip, Replace All and Replace carry the job's own response values, while Cancel carries GTK's,
// so the result of a run is a mixture that job_response_of has to turn into one kind.
GtkWidget* new_replace_dialog() {
  GtkWidget* dialog = gtk_dialog_new_with_buttons(
      _("Confirm to replace files"), nullptr, GTK_DIALOG_NO_SEPARATOR, GTK_STOCK_CANCEL,
      GTK_RESPONSE_CANCEL, _("_Skip"), KORVAN_VFS_JOB_RESPONSE_NO, _("Replace _All"),
      KORVAN_VFS_JOB_RESPONSE_YES_ALL, _("_Replace"), KORVAN_VFS_JOB_RESPONSE_YES, nullptr);
  // Applies where the platform wants buttons the other way round. It must name the same responses
  // as above, and -1 ends the list.
  gtk_dialog_set_alternative_button_order(GTK_DIALOG(dialog), KORVAN_VFS_JOB_RESPONSE_YES,
                                          KORVAN_VFS_JOB_RESPONSE_YES_ALL,
                                          KORVAN_VFS_JOB_RESPONSE_NO, GTK_RESPONSE_CANCEL, -1);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), KORVAN_VFS_JOB_RESPONSE_YES);
  return dialog;
}

// Fills row 0, which leaves the rows from 1 on to attach_file.
void attach_heading(GtkTable* table, const KorvanVfsInfo* target) {
  GtkWidget* image = shown(gtk_image_new_from_icon_name("stock_folder-copy", GTK_ICON_SIZE_BUTTON));
  attach_icon(table, aligned(image, align_centre, align_start), 0, 0);
  const std::string text =
      format_text(_("This folder already contains a file \"%s\"."), target->display_name);
  attach_wide(table, styled_label(text.c_str(), korvan_pango_attr_list_big()), 1, column_count, 0);
}

// From the job's own record: the file may still hold what it was when its folder was read.
std::string facts_of(const KorvanVfsInfo* info) {
  // Read for each call, so the dates follow the user's current style.
  const auto style = KorvanDateStyle(korvan_preferences_get_value("misc-date-style"));
  return format_text("%s %s\n%s %s", _("Size:"), korvan_vfs_humanize_size(info->size).c_str(),
                     _("Modified:"), korvan_util_humanize_file_time(info->mtime, style).c_str());
}

// The job's record may be older than the one that a file already has, which it keeps.
Ref<KorvanFile> file_of(KorvanVfsInfo* info) {
  if (KorvanFile* known = korvan_file_cache_lookup(info->path))
    return share(known);
  return korvan_file_get_for_info(info);
}

// Takes two rows.
void attach_file(GtkWidget* dialog, GtkTable* table, guint row, const char* lead_in,
                 KorvanVfsInfo* info) {
  // The lead-in takes the given row, the icon and facts the one below. Called with 1 and 3, this
  // fills rows 1 to 4 without overlap.
  attach_wide(table, aligned_label(lead_in), 1, column_count, row);
  // The temporary reference from file_of lasts until the end of this statement, so the file stays
  // alive while its icon is made.
  attach_icon(table, file_icon_image(dialog, file_of(info).get()), 1, row + 1);
  attach_wide(table, aligned_label(facts_of(info).c_str()), 2, column_count, row + 1);
}

} // namespace

KorvanVfsJobResponse korvan_dialogs_show_job_ask_replace(gpointer parent, KorvanVfsInfo* source,
                                                         KorvanVfsInfo* target) {
  // Both records are needed for the comparison. If one is null, the answer is to cancel, so
  // nothing gets replaced.
  g_return_val_if_fail(source != nullptr && target != nullptr, KORVAN_VFS_JOB_RESPONSE_CANCEL);

  const ScopedWidget dialog(modal_over(parent, new_replace_dialog()));
  GtkTable* table = add_table(dialog.dialog(), 10, 6, 5);
  attach_heading(table, target);
  // The existing file comes first and its replacement second, because the two lead-ins form one
  // sentence across the rows. Q_ drops the part up to the bar, which only gives translators
  // context.
  attach_file(dialog.get(), table, 1,
              Q_("ReplaceDialogPart1|Do you want to replace the existing file"), target);
  attach_file(dialog.get(), table, 3, Q_("ReplaceDialogPart2|with the following file?"), source);
  // Closing the window yields a GTK response rather than one of the job's, so the raw number is
  // not returned as it is.
  return job_response_of(dialog.run());
}
