// What the view's actions do.
//
// The selection and even the view may go while a dialog runs, so these work on copies.
#include "model-and-views/views/standard-view/state.h"
#include "vfs/mime/korvan-vfs-mime-database.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/scoped-widget.h"
#include "window-and-dialogs/dialogs/dialog-parts.h"
#include "window-and-dialogs/dialogs/korvan-create-dialog.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/properties/korvan-properties-dialog.h"
#include "window-and-dialogs/renamer/korvan-renamer-dialog.h"
#include "window-and-dialogs/side-panes/korvan-shortcuts-model.h"

#include <fcntl.h>
#include <sys/stat.h>

using State = KorvanStandardView::State;

namespace {

constexpr int pattern_dialog_width = 290;

// Gives the entry's text if the dialog was closed with Select, and nothing for Cancel, Escape or
// closing the window. The text is read into the return value while `dialog` is still in scope,
// because the entry goes with it.
OptionalText ask_for_pattern(GtkWidget* parent) {
  const ScopedWidget dialog(gtk_dialog_new_with_buttons(
      _("Select by Pattern"), nullptr, GTK_DIALOG_NO_SEPARATOR, GTK_STOCK_CANCEL,
      GTK_RESPONSE_CANCEL, _("_Select"), GTK_RESPONSE_OK, nullptr));
  modal_over(parent, dialog.get());
  gtk_dialog_set_default_response(dialog.dialog(), GTK_RESPONSE_OK);
  gtk_window_set_default_size(dialog.window(), pattern_dialog_width, -1);

  GtkWidget* entry = dialog_entry();
  GtkWidget* row = hbox(10, {mnemonic_label(_("_Pattern:"), entry), expanding(entry)});
  pack(vyo_compat_dialog_get_content_area(dialog.dialog()), {expanding(with_border(row, 6))});
  if (dialog.run() != GTK_RESPONSE_OK)
    return std::nullopt;
  return gtk_entry_get_text(GTK_ENTRY(entry));
}

} // namespace

// Runs the create dialog and joins the chosen name to the folder. The result is null if the view
// has no folder, if the dialog gave no name, or if the view was disposed while the dialog was
// open. Callers need only test the path.
Ref<KorvanVfsPath> State::ask_for_new_path(KorvanVfsMimeInfo* type, const char* name,
                                           const char* title) const {
  const Ref<KorvanStandardView> keep = share(self);
  // The folder is held from before the dialog, so the new path lies in the folder that the user
  // saw when asked, even if the view has moved to another one since.
  const Ref<KorvanFile> directory = share(current_directory());
  const OptionalText chosen =
      directory ? korvan_show_create_dialog(widget(), type, name, title) : std::nullopt;
  // `keep` holds the memory of the view but does not stop it from being disposed, hence this test
  // after the dialog.
  if (!chosen || disposed)
    return nullptr;
  return korvan_vfs_path_relative(korvan_file_get_path(directory), chosen->c_str());
}

void State::create_folder() {
  const Ref<KorvanStandardView> keep = share(self);
  KorvanFile* directory = current_directory();
  const Ref<KorvanVfsPath> path = directory ? ask_for_new_folder(widget(), directory) : nullptr;
  // The handler is made after the dialog has closed. Its ticket is therefore newer than a
  // selection change that happened while the dialog was open, and such a change doesn't stop the
  // new folder from being selected.
  if (path && !disposed)
    korvan_application_mkdir(korvan_application_get().get(), self, RefList<KorvanVfsPath>{path},
                             new_files_handler());
}

void State::create_empty_file() {
  const Ref<KorvanVfsMimeInfo> text =
      korvan_vfs_mime_database_get_info(korvan_vfs_mime_database_get_default().get(), "text/plain");
  if (const Ref<KorvanVfsPath> path =
          ask_for_new_path(text, _("New Empty File"), _("New Empty File...")))
    korvan_application_creat(korvan_application_get().get(), self, RefList<KorvanVfsPath>{path},
                             new_files_handler());
}

// Copies the template to a path that the user names, with the template's own name as the
// suggestion. `source` keeps the info alive over the dialog, since its path is needed afterwards.
void State::create_from_template(KorvanVfsInfo* info) {
  const Ref<KorvanVfsInfo> source = share(info);
  const std::string title =
      format_text(_("Create Document from template \"%s\""), source->display_name);
  const Ref<KorvanVfsPath> path =
      ask_for_new_path(source->mime_info, source->display_name, title.c_str());
  if (!path)
    return;
  // A copy keeps the times of the template, but the document is new.
  const auto make_new = [select = new_files_handler()](ListView<KorvanVfsPath> paths) {
    // Null times set both access and modification time to now. With AT_SYMLINK_NOFOLLOW a template
    // that is a link has its copy stamped, not the file it points to. Paths that are not local are
    // passed over, as utimensat needs a name in the file system.
    for (KorvanVfsPath* made : paths)
      if (korvan_vfs_path_is_local(made))
        utimensat(AT_FDCWD, korvan_vfs_path_dup_string(made).c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
    select(paths);
  };
  // This call takes the full target path, one for each source, where the copy in `duplicate` takes
  // a folder. That is how the document gets the name the user chose.
  korvan_application_copy_to(korvan_application_get().get(), self,
                             RefList<KorvanVfsPath>{source->path}, RefList<KorvanVfsPath>{path},
                             make_new);
}

// Shows the folder's properties if its menu is open or nothing is selected, and otherwise those of
// the one selected file. With three files selected and the folder menu closed, `has_one` fails and
// no dialog opens.
void State::show_properties() {
  const ListView<KorvanFile> files = selection.files();
  const bool of_folder = folder_menu_open || files.empty();
  if (of_folder ? current_directory() != nullptr : files.has_one())
    korvan_show_properties_dialog(widget(), of_folder ? current_directory() : files.front());
}

void State::bookmark_folders() {
  korvan_shortcuts_model_append(korvan_shortcuts_model_get_default().get(),
                                RefList<KorvanFile>(selection.files()));
}

void State::cut() {
  if (clipboard)
    korvan_clipboard_manager_cut_files(clipboard, RefList<KorvanFile>(selection.files()));
}

void State::copy() {
  if (clipboard)
    korvan_clipboard_manager_copy_files(clipboard, RefList<KorvanFile>(selection.files()));
}

// Pastes into the view's own folder. The handler selects the pasted files when the operation
// reports them.
void State::paste(bool as_links) {
  if (KorvanFile* directory = current_directory(); directory && clipboard)
    korvan_clipboard_manager_paste_files(clipboard, korvan_file_get_path(directory), widget(),
                                         new_files_handler(), as_links);
}

// Looks at the first selected file alone and does nothing unless that is a folder. No handler is
// passed, since the files land in a folder other than the one shown here.
void State::paste_into_folder() {
  const ListView<KorvanFile> files = selection.files();
  if (clipboard && !files.empty() && korvan_file_is_directory(files.front()))
    korvan_clipboard_manager_paste_files(clipboard, korvan_file_get_path(files.front()), widget());
}

void State::delete_files() {
  korvan_application_unlink_files(korvan_application_get().get(), self,
                                  RefList<KorvanFile>(selection.files()));
}

void State::restore_files() {
  const RefList<KorvanFile> files(selection.files());
  korvan_application_restore_files(korvan_application_get().get(), self, files,
                                   new_files_handler());
}

// Copies or links the selected files into the folder that already shows them. The paths are
// collected first, and an empty selection or a missing folder ends it without an operation.
void State::duplicate(bool as_links) {
  const RefList<KorvanVfsPath> paths = korvan_file_list_to_path_list(selection.files());
  KorvanFile* directory = current_directory();
  if (!directory || paths.empty())
    return;
  // Both functions take the same arguments, so choosing one here leaves a single call below.
  const auto operation = as_links ? korvan_application_link_into : korvan_application_copy_into;
  operation(korvan_application_get().get(), self, paths, korvan_file_get_path(directory),
            new_files_handler());
}

// One file gets the simple dialog, and is scrolled to and selected if that reports success. Two or
// more go to the bulk renamer. `files` holds its own references, because the selection may be
// different by the time the dialog returns.
void State::rename() {
  const Ref<KorvanStandardView> keep = share(self);
  const RefList<KorvanFile> files(selection.files());
  if (files.empty())
    return;
  if (!files.has_one())
    korvan_show_renamer_dialog(self, current_directory(), files, false, true);
  else if (korvan_dialogs_show_rename_file(self, files.front()))
    scroll_to_file(files.front(), true, false, 0, 0);
}

void State::select_all() const {
  grab_focus();
  items().select_all(self);
}

// The pattern is matched after the dialog has closed, so against the rows that the model has by
// then. The matches replace the former selection rather than add to it.
void State::select_by_pattern() {
  const Ref<KorvanStandardView> keep = share(self);
  if (const OptionalText pattern = ask_for_pattern(widget()))
    selection.select_only(korvan_list_model_get_paths_for_pattern(model, pattern->c_str()));
}
