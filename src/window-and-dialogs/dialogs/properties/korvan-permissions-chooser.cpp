/*
 * Shows the owner, group and access rights of a file, and changes them through background jobs. A
 * control's signal passes connect_control(), which drops it while update() is setting the
 * controls, and reaches one of the change functions. For a folder these may first ask whether the
 * contents are meant too; then they start a job and hand it to follow_job(). When a job ends,
 * job_ended() reads the file again and update() shows what really holds. Each question runs a main
 * loop of its own, so the file has to be tested again after it.
 */
#include "window-and-dialogs/dialogs/properties/korvan-permissions-chooser.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "vfs/jobs/korvan-vfs-operations.h"
#include "vfs/system/korvan-vfs-user.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/properties/followed-file.h"
#include "window-and-dialogs/dialogs/properties/group-combo.h"
#include "window-and-dialogs/dialogs/properties/permission-jobs.h"
#include "window-and-dialogs/dialogs/properties/recursive-question.h"

#include <sys/stat.h>

#include <array>

namespace {

// In the order of their bits in a mode, three each.
enum UserClass { class_others, class_group, class_owner, class_count };

constexpr unsigned read_bits = 0444;
constexpr unsigned write_bits = 0222;
constexpr unsigned execute_bits = 0111;
constexpr int section_gap = 12;

// The mask tells which bits a change decides, and bits gives their new values. The default, with
// an empty mask, changes nothing.
struct BitChange {
  unsigned mask = 0;
  unsigned bits = 0;
};

// Folders and files are kept apart because the execute bit lets a user enter a folder but run a
// file, and a recursive change meets both.
struct ModeChange {
  BitChange folders;
  BitChange files;
};

// Whoever may read a folder should be able to enter it.
unsigned execute_bits_of_readers(unsigned mode) {
  // Each read bit lies two places above the execute bit of its class: 0640 has the read bits 0440,
  // which give 0110.
  return (mode & read_bits) >> 2;
}

// An access combo's index is the read and the write bit of its class.
int access_index(unsigned mode, int user_class) {
  // For 0640 the owner gets 3, the group 2 and the others 0, that is "Read & Write", "Read only"
  // and "None".
  return int(mode >> (3 * user_class + 1)) & 3;
}

// Turns a combo's index back into bits. "Read only" for the owner is index 2, which gives 0400;
// folders get 0500 under the mask 0700, and files 0400 under 0600. The execute bit is outside the
// mask for files, so that a program stays one.
ModeChange access_change(int user_class, int index) {
  const unsigned class_mask = 7U << (3 * user_class);
  const unsigned bits = unsigned(index) << (3 * user_class + 1);
  return {{class_mask, bits | execute_bits_of_readers(bits)},
          {class_mask & (read_bits | write_bits), bits}};
}

GtkWidget* new_access_combo() {
  GtkWidget* combo = shown(gtk_combo_box_text_new());
  // The order is fixed by access_index(): write counts 1 and read counts 2.
  for (const char* access : {_("None"), _("Write only"), _("Read only"), _("Read & Write")})
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), access);
  return combo;
}

GtkWidget* warning(const char* text) {
  return hbox(6, {stock_image(GTK_STOCK_DIALOG_WARNING, GTK_ICON_SIZE_LARGE_TOOLBAR),
                  expanding(styled_label(text, korvan_pango_attr_list_small_italic()))});
}

std::string describe_owner(KorvanFile* file) {
  const Ref<KorvanVfsUser> owner = korvan_file_get_user(file);
  if (!owner)
    return _("Unknown file owner");
  const char* name = korvan_vfs_user_get_name(owner);
  const char* real_name = korvan_vfs_user_get_real_name(owner);
  return is_empty(real_name) ? name : format_text("%s (%s)", real_name, name);
}

// Offers the program switch only for types that can be run, so a text document does not show it.
bool could_be_program(KorvanFile* file) {
  KorvanxFileInfo* info = KORVANX_FILE_INFO(file);
  return korvan_file_is_regular(file) &&
         (korvanx_file_info_has_mime_type(info, "application/x-executable") ||
          korvanx_file_info_has_mime_type(info, "application/x-shellscript"));
}

} // namespace

struct KorvanPermissionsChooser::State : StateOf<KorvanPermissionsChooser> {
  explicit State(KorvanPermissionsChooser* chooser) : StateOf(chooser) {
    // The controls are connected after they have been placed, and no file is set yet, so nothing
    // here can start a change.
    lay_out();
    for (int user_class = 0; user_class < class_count; ++user_class)
      connect_control(access_combos[user_class], "changed",
                      [this, user_class] { change_access(user_class); });
    connect_control(group_combo, "changed", [this] { change_group(); });
    connect_control(program_button, "toggled", [this] { change_program(); });
    connect_control(fix_button, "clicked", [this] { fix_folder(); });
  }

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {
                   {FollowedFile::property(), &State::file, &State::set_file},
                   {g_param_spec_boolean("mutable", "mutable", "mutable", false, param_readable),
                    &State::is_mutable, nullptr},
               });
  }

  void dispose() {
    // The jobs go first, while the file they report on is still held.
    jobs.cancel_all();
    file.release();
  }

  void lay_out() {
    gtk_misc_set_padding(GTK_MISC(owner_label), 0, 6);
    GtkWidget* program_warning =
        warning(_("Allowing untrusted programs to run\npresents a security risk to your system."));
    // The warning appears and disappears with the button, so update() only has to deal with the
    // button.
    vyo_binding_new(program_button, "visible", program_warning, "visible");

    FormTable form(6);
    form.add_fact(_("Owner:"), owner_label);
    form.add_fact(_("Access:"), access_combos[class_owner]);
    form.add_wide(spacer(section_gap));
    form.add_fact(_("Group:"), group_combo);
    form.add_fact(_("Access:"), access_combos[class_group]);
    form.add_wide(spacer(section_gap));
    form.add_fact(_("Others:"), access_combos[class_others]);
    form.add_wide(spacer(section_gap));
    form.add_fact(_("Program:"), program_button);
    form.add_row({nullptr, vbox(0, {program_warning, folder_warning})});
    form.add_row({nullptr, hbox(0, {at_end(fix_button)})});
    table = form.widget();
    // The list of jobs stands outside the table, and so remains usable while a recursive job makes
    // the table insensitive.
    pack(with_border(as<GtkWidget>(), 12), {expanding(table), jobs.widget()});
  }

  // The change may ask a question, under which the file can be deleted and the dialog closed.
  void connect_control(GtkWidget* control, const char* signal, std::function<void()> change) {
    // Makes each control follow "mutable", which has no setter and depends on the file; update()
    // has to announce it.
    vyo_binding_new(self, "mutable", control, "sensitive");
    on_signal(control, signal, [this, control, change = std::move(change)] {
      // Filling the controls emits the same signals as the user does, and only the user's may
      // change the file.
      if (!file || updating)
        return;
      const Ref<KorvanPermissionsChooser> keep = share(self);
      change();
      // A combo box goes on working after this signal, without a reference to itself.
      run_when_idle(G_PRIORITY_DEFAULT, [kept = share(control)] {});
    });
  }

  bool is_mutable() const { return file && korvan_file_is_chmodable(file); }
  GtkWindow* window() const { return window_around(as<GtkWidget>()); }

  void set_file(KorvanFile* wanted) {
    file.follow(wanted, [this] { update(); });
  }

  // Brings all controls in line with the file, and runs for a new file, after its changes and
  // after each job.
  void update() {
    updating = true;
    const unsigned mode = korvan_file_get_mode(file);
    fill_group_combo(group_combo, file);
    gtk_label_set_text(GTK_LABEL(owner_label), describe_owner(file).c_str());
    for (int user_class = 0; user_class < class_count; ++user_class)
      gtk_combo_box_set_active(GTK_COMBO_BOX(access_combos[user_class]),
                               access_index(mode, user_class));
    gtk_widget_set_visible(program_button, could_be_program(file));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(program_button), (mode & execute_bits) != 0);

    // A folder is consistent when exactly those who may read it may enter it. 0755 is, as both
    // sides give 0111. 0754 is not: the others may read, but the execute bits are only 0110.
    const bool inconsistent =
        korvan_file_is_directory(file) && (mode & execute_bits) != execute_bits_of_readers(mode);
    gtk_widget_set_visible(folder_warning, inconsistent);
    gtk_widget_set_visible(fix_button, inconsistent && is_mutable());
    updating = false;
    // Whether the mode may be changed can differ after each update, and the bindings of the
    // controls learn of it only here.
    notify("mutable");
  }

  // Absent when the change is called off.
  std::optional<bool> is_recursive() const {
    // A single file has no contents to ask about.
    if (!korvan_file_is_directory(file))
      return false;
    const std::optional<bool> answer = ask_recursive(window());
    // The control already shows the choice that was called off. Announcing a change of the file
    // makes update() put the real value back.
    if (file && !answer)
      korvanx_file_info_changed(KORVANX_FILE_INFO(file));
    // The file can go away while the question is open. Then there is no answer, so callers may use
    // the file whenever they get one.
    return file ? answer : std::nullopt;
  }

  void change_access(int user_class) {
    // The combo is read before the question, during which an update could set it back to the old
    // value.
    const ModeChange change = access_change(
        user_class, gtk_combo_box_get_active(GTK_COMBO_BOX(access_combos[user_class])));
    if (const std::optional<bool> recursive = is_recursive())
      change_mode(change, *recursive);
  }

  // Sets or clears the execute bit for all three classes at once. The empty first part leaves
  // folders alone.
  void change_program() {
    const bool allowed = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(program_button));
    change_mode({{}, {execute_bits, allowed ? execute_bits : 0}}, false);
  }

  void fix_folder() {
    const int response = run_message(
        window(), GTK_MESSAGE_QUESTION, _("Correct folder permissions automatically?"),
        _("The folder permissions will be reset to a consistent state. Only users allowed to read "
          "the contents of this folder will be allowed to enter the folder afterwards."),
        {{GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL},
         {_("Correct folder permissions"), GTK_RESPONSE_OK}});
    // The owner always gets the read bit, and with it the right to enter; the other classes may
    // enter if they can read. For 0640 the mask is 0511 and the bits are 0510, which makes it
    // 0750. Write bits are outside the mask and stay.
    if (response == GTK_RESPONSE_OK && file)
      change_mode({{S_IRUSR | execute_bits,
                    S_IRUSR | execute_bits_of_readers(korvan_file_get_mode(file) | S_IRUSR)},
                   {}},
                  false);
  }

  void change_mode(const ModeChange& change, bool recursive) {
    using Mode = KorvanVfsFileMode;
    Error error;
    const Ref<KorvanVfsJob> job = korvan_vfs_change_mode(
        korvan_file_get_path(file), Mode(change.folders.mask), Mode(change.folders.bits),
        Mode(change.files.mask), Mode(change.files.bits), recursive, error.out());
    // Without a job nothing was started, and the error tells why; failures after this point belong
    // to the job.
    if (job)
      follow_job(job, recursive);
    else
      korvan_dialogs_show_error(self, error.get(), _("Failed to apply new permissions"));
  }

  void change_group() {
    // Read before the question, for the same reason as in change_access(). No active row means no
    // change.
    const std::optional<gid_t> gid = active_group(group_combo);
    const std::optional<bool> recursive = gid ? is_recursive() : std::nullopt;
    if (!recursive)
      return;

    Error error;
    if (const Ref<KorvanVfsJob> job =
            korvan_vfs_change_group(korvan_file_get_path(file), *gid, *recursive, error.out()))
      follow_job(job, *recursive);
    else
      korvan_dialogs_show_error(self, error.get(), _("Failed to change group"));
  }

  void follow_job(KorvanVfsJob* job, bool recursive) {
    jobs.add(job, recursive);
    // While a recursive job runs, a second change could meet it halfway through the folder, so the
    // controls are locked. Other jobs leave them usable.
    gtk_widget_set_sensitive(table, !jobs.any_recursive());
  }

  // A change that failed leaves the file unchanged, so nothing else would put the controls back.
  void job_ended() {
    // Other recursive jobs may still be running, in which case the table stays locked.
    gtk_widget_set_sensitive(table, !jobs.any_recursive());
    if (file) {
      // Has to come before update(), which would otherwise show the values from before the job.
      korvan_file_invalidate_info(file);
      update();
    }
  }

  FollowedFile file;
  // The callback uses the other members, so dispose() cancels the jobs before the object is taken
  // apart.
  PermissionJobs jobs{[this] { job_ended(); }};
  // True only inside update(), and tested by the handlers of connect_control().
  bool updating = false;

  GtkWidget* table = nullptr;
  GtkWidget* const owner_label = aligned_label(_("Unknown"));
  GtkWidget* const group_combo = new_group_combo();
  // Indexed by UserClass, so there must be one combo for each class.
  const std::array<GtkWidget*, class_count> access_combos{new_access_combo(), new_access_combo(),
                                                          new_access_combo()};
  GtkWidget* const program_button = check_button(_("Allow this file to _run as a program"));
  GtkWidget* const folder_warning = warning(_("The folder permissions are inconsistent, you\nmay "
                                              "not be able to work with files in this folder."));
  GtkWidget* const fix_button =
      with_tooltip(gtk_button_new_with_label(_("Correct folder permissions...")),
                   _("Click here to automatically fix the folder permissions."));
};

GType korvan_permissions_chooser_get_type() {
  static const GType type =
      register_type<KorvanPermissionsChooser>("KorvanPermissionsChooser", GTK_TYPE_VBOX);
  return type;
}

GtkWidget* korvan_permissions_chooser_new() {
  return new_object<GtkWidget>(korvan_permissions_chooser_get_type());
}
