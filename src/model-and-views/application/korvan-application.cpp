#include "base/kit.h"
#include "model-and-views/application/application-state.h"
#include "model-and-views/model/korvan-gtk-extensions.h"
#include "vfs/system/extra-resource.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"
#include "window-and-dialogs/dialogs/korvan-progress-dialog.h"

namespace {

constexpr const char* accel_map_name = "Korvan/accels.scm";
constexpr guint progress_dialog_delay_ms = 750;

GtkWindow* new_progress_dialog(GdkScreen* screen, GtkWindow* parent_window, OperationLook look,
                               KorvanVfsJob* job) {
  auto* dialog =
      new_object<GtkWindow>(korvan_progress_dialog_get_type(), "icon-name", look.icon_name, "title",
                            look.title, "job", job, "screen", screen);
  gtk_window_set_transient_for(dialog, parent_window);
  // After the dialog's own handler, which cancels the job.
  on_signal(
      dialog, "response", [dialog] { gtk_widget_destroy(GTK_WIDGET(dialog)); },
      RunOrder::after_class_handler);
  return dialog;
}

} // namespace

KorvanApplication::State::State(KorvanApplication* application) : StateOf(application) {
  if (const OptionalText file = extra_resource_lookup(ZELK_RESOURCE_CONFIG, accel_map_name))
    gtk_accel_map_load(file->c_str());
}

void KorvanApplication::State::class_init(Class* klass) {
  install_properties<State>(
      klass, {{g_param_spec_boolean("daemon", "daemon", "daemon", FALSE,
                                    GParamFlags(param_readwrite | G_PARAM_EXPLICIT_NOTIFY)),
               &State::daemon, &State::set_daemon}});
}

void KorvanApplication::State::dispose() {
  if (const auto file = zelk_resource_save_location(ZELK_RESOURCE_CONFIG, accel_map_name, true))
    gtk_accel_map_save(file->c_str());

  show_dialogs_timer.stop();
  // One at a time, since a window may take its dialogs with it.
  while (!windows.empty()) {
    GtkWindow* window = windows.front().window;
    windows.pop_front();
    gtk_widget_destroy(GTK_WIDGET(window));
  }
}

void KorvanApplication::State::set_daemon(bool value) {
  if (std::exchange(daemon, value) != value)
    notify("daemon");
}

void KorvanApplication::State::take_window(GtkWindow* window) {
  // In a group of its own, a window is not blocked by the modal dialogs of the others.
  if (!gtk_window_get_transient_for(window))
    gtk_window_group_add_window(
        attach_data(window, "korvan-window-group", adopt(gtk_window_group_new())), window);
  windows.push_front(
      {window, connect_signal(window, "destroy", [this, window] { forget_window(window); })});
}

void KorvanApplication::State::forget_window(GtkWindow* window) {
  windows.remove_if([window](const TakenWindow& taken) { return taken.window == window; });
  if (windows.empty() && !daemon && gtk_main_level() > 0)
    gtk_main_quit();
}

void KorvanApplication::State::show_progress_dialogs() const {
  for (const TakenWindow& taken : windows)
    if (KORVAN_IS_PROGRESS_DIALOG(taken.window))
      gtk_widget_show(GTK_WIDGET(taken.window));
}

GType korvan_application_get_type() {
  static const GType type = register_type<KorvanApplication>("KorvanApplication", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanApplication> korvan_application_get() {
  return shared_instance<KorvanApplication>(korvan_application_get_type());
}

bool korvan_application_get_daemon(KorvanApplication* application) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), false);
  return application->state->daemon;
}

void korvan_application_set_daemon(KorvanApplication* application, bool daemon) {
  g_return_if_fail(KORVAN_IS_APPLICATION(application));
  application->state->set_daemon(daemon);
}

bool korvan_application_has_windows(KorvanApplication* application) {
  g_return_val_if_fail(KORVAN_IS_APPLICATION(application), false);
  return !application->state->windows.empty();
}

void korvan_application_take_window(KorvanApplication* application, GtkWindow* window) {
  g_return_if_fail(KORVAN_IS_APPLICATION(application));
  g_return_if_fail(GTK_IS_WINDOW(window));
  application->state->take_window(window);
}

void korvan_application_launch(KorvanApplication* application, gpointer parent, OperationLook look,
                               const JobStarter& start, NewFilesHandler new_files) {
  g_return_if_fail(KORVAN_IS_APPLICATION(application));

  GtkWindow* parent_window = nullptr;
  GdkScreen* screen = korvan_util_parse_parent(parent, &parent_window);

  Error error;
  const Ref<KorvanVfsJob> job = start(error.out());
  if (!job) {
    korvan_dialogs_show_error(parent, error.get(), _("Failed to launch operation"));
    return;
  }
  if (new_files)
    on_signal(job, "new-files", [handler = std::move(new_files)](GList* paths) { handler(paths); });

  KorvanApplication::State& state = *application->state;
  state.take_window(new_progress_dialog(screen, parent_window, look, job));
  if (!state.show_dialogs_timer.active())
    state.show_dialogs_timer.start_timeout(progress_dialog_delay_ms,
                                           [&state] { state.show_progress_dialogs(); });
}
