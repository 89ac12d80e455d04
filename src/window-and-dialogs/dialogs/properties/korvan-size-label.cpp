/*
 * Shows the size of a plain file at once, and counts a folder in a background job whose running
 * total replaces the text. Each update first ends the count in progress, so at most one job feeds
 * the label. A throbber appears when counting takes a while, and a click on it stops the job. The
 * finished signal, the click, a new update and a null file all end a count through stop_counting,
 * which leaves the text to its callers.
 */
#include "window-and-dialogs/dialogs/properties/korvan-size-label.h"

#include "base/kit.h"
#include "vfs/jobs/korvan-vfs-operations.h"
#include "vfs/system/korvan-vfs-util.h"
#include "widgets/kit/forms.h"
#include "widgets/vyo-binding.h"
#include "window-and-dialogs/dialogs/properties/followed-file.h"
#include "window-and-dialogs/window/korvan-throbber.h"

namespace {

constexpr guint throbber_delay_ms = 1000;
constexpr gint64 largest_plain_size = 1024;

// Gives 1024 as a byte count alone, while 2048 gets the rounded size with the exact bytes in
// brackets. The apostrophe in the format groups digits by the locale, whose separator may not be
// UTF-8, hence the conversion before the text reaches GTK.
std::string describe_size(gint64 size) {
  const std::string digits = format_text("%'" G_GINT64_FORMAT, size);
  const std::string grouped =
      take_text(g_locale_to_utf8(digits.c_str(), -1, nullptr, nullptr, nullptr));
  const std::string bytes = format_text(_("%s Bytes"), grouped.c_str());
  return size > largest_plain_size
             ? format_text("%s (%s)", korvan_vfs_humanize_size(size).c_str(), bytes.c_str())
             : bytes;
}

} // namespace

struct KorvanSizeLabel::State : StateOf<KorvanSizeLabel> {
  explicit State(KorvanSizeLabel* size_label) : StateOf(size_label) {
    // Widgets created between push and pop are marked as internal parts of this one.
    gtk_widget_push_composite_child();
    label = selectable_label(PANGO_ELLIPSIZE_MIDDLE);
    throbber = korvan_throbber_new();
    GtkWidget* stopper = containing(gtk_event_box_new(), throbber);
    gtk_widget_pop_composite_child();

    // The event box is there to catch clicks; without a visible window it draws no background of
    // its own behind the throbber.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(stopper), false);
    with_tooltip(stopper, _("Click here to stop calculating the total size of the folder."));
    on_signal(stopper, "button-press-event",
              [this](GdkEventButton* event) { return throbber_pressed(event); });
    // Hides the clickable area along with the throbber, so no click target or gap remains when
    // nothing is being counted.
    vyo_binding_new(throbber, "visible", stopper, "visible");

    gtk_box_set_spacing(as<GtkBox>(), 6);
    pack(self, {stopper, expanding(label)});
  }

  static void class_init(Class* klass) {
    install_properties<State>(klass, {{FollowedFile::property(), &State::file, &State::set_file}});
  }

  void dispose() { set_file(nullptr); }

  void set_file(KorvanFile* wanted) {
    // A null file has nothing to update, so the count is ended here. For other files, update does
    // that itself.
    if (!wanted)
      stop_counting();
    file.follow(wanted, [this] { update(); });
  }

  void update() {
    stop_counting();
    if (korvan_file_is_directory(file))
      start_counting();
    else
      show(describe_size(korvan_file_get_size(file)));
  }

  void start_counting() {
    Error error;
    job = korvan_vfs_deep_count(korvan_file_get_path(file), KORVAN_VFS_DEEP_COUNT_FLAGS_NONE,
                                error.out());
    // The job is null here, so the message stays in the label and a later stop_counting returns at
    // once.
    if (!job)
      return show(error.message());

    on_job += connect_signal(job, "error", [this](GError* failure) { show(failure->message); });
    on_job += connect_signal(job, "status-ready",
                             [this](guint64 size, guint files, guint folders, guint unreadable) {
                               // Unreadable entries count as items too: 3 files, 1 folder and 1
                               // unreadable entry are reported as 5 items.
                               show_total(size, files + folders + unreadable);
                             });
    on_job += connect_signal(job, "finished", [this] { stop_counting(); });
    show(_("Calculating..."));
  }

  // Does nothing without a job, which makes it fine to call repeatedly. The handlers are cleared
  // before the cancel, so signals that it causes cannot overwrite the label, and the timer is
  // stopped so that it cannot show the throbber afterwards.
  void stop_counting() {
    if (!job)
      return;
    throbber_timer.stop();
    on_job.clear();
    korvan_vfs_job_cancel(job);
    job.reset();
    show_throbber(false);
  }

  void show_total(guint64 size, guint items) {
    // The delay runs from the first total, and later totals neither restart it nor start a second
    // one. A count that ends within 1000 ms of that total never shows the throbber.
    if (!throbber_timer.active() && !korvan_throbber_get_animated(KORVAN_THROBBER(throbber)))
      throbber_timer.start_timeout(
          throbber_delay_ms, [this] { show_throbber(true); }, G_PRIORITY_LOW);
    show(format_text(plural("%u item, totalling %s", "%u items, totalling %s", items), items,
                     korvan_vfs_humanize_size(gint64(size)).c_str()));
  }

  bool throbber_pressed(const GdkEventButton* event) {
    // Other buttons are passed on to whatever else handles the event.
    if (event->button != 1)
      return false;
    stop_counting();
    show(_("Calculation aborted"));
    return true;
  }

  void show_throbber(bool busy) const {
    g_object_set(throbber, "animated", busy, "visible", busy, nullptr);
  }
  void show(const std::string& text) const { gtk_label_set_text(GTK_LABEL(label), text.c_str()); }

  FollowedFile file;
  // Set exactly while a count is running; stop_counting uses it to tell.
  Ref<KorvanVfsJob> job;
  Connections on_job;
  Source throbber_timer;
  GtkWidget* label = nullptr;
  GtkWidget* throbber = nullptr;
};

GType korvan_size_label_get_type() {
  static const GType type = register_type<KorvanSizeLabel>("KorvanSizeLabel", GTK_TYPE_HBOX);
  return type;
}

GtkWidget* korvan_size_label_new() {
  return new_object<GtkWidget>(korvan_size_label_get_type());
}
