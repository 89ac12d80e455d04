#include "plugins/custom-actions/korvan-wox-provider.h"

#include "base/kit.h"
#include "extensions/korvanx-providers.h"
#include "plugins/custom-actions/korvan-wox-chooser.h"
#include "plugins/custom-actions/korvan-wox-model.h"
#include "vfs/monitor/korvan-vfs-monitor.h"
#include "vfs/system/korvan-vfs-exec.h"
#include "widgets/kit/messages.h"
#include "widgets/kit/tree-rows.h"

namespace {

constexpr const char* row_key = "korvan-wox-row";
constexpr const char* context_key = "korvan-wox-context";
constexpr const char* folder_key = "korvan-wox-folder";

GType type;

// What the actions of one menu were made for.
struct KorvanWoxContext {
  Weak<GtkWindow> window;
  RefList<KorvanxFileInfo> files;
};
using SharedContext = std::shared_ptr<const KorvanWoxContext>;

OptionalText working_folder(ListView<KorvanxFileInfo> files, bool is_folder_action) {
  if (files.empty())
    return std::nullopt;
  const OptionalText path = take_optional_text(
      g_filename_from_uri(korvanx_file_info_get_uri(files.front()).c_str(), nullptr, nullptr));
  return path && !is_folder_action ? take_text(g_path_get_dirname(path->c_str())) : path;
}

// Has the views of the folder pick up what the command did there.
void announce_change(const std::string& folder) {
  if (const Ref<KorvanVfsPath> path = korvan_vfs_path_new(folder.c_str(), nullptr))
    korvan_vfs_monitor_feed(korvan_vfs_monitor_get_default().get(),
                            KORVAN_VFS_MONITOR_EVENT_CHANGED, path);
}

// Reaps the child, and announces its folder unless that has been let go by then.
void watch_child(GPid child, std::weak_ptr<std::string> folder) {
  using Folder = std::weak_ptr<std::string>;
  const auto exited = [](GPid pid, int, gpointer data) {
    if (const std::shared_ptr<std::string> name = static_cast<Folder*>(data)->lock())
      announce_change(*name);
    g_spawn_close_pid(pid);
  };
  g_child_watch_add_full(G_PRIORITY_LOW, child, exited, new Folder(std::move(folder)),
                         delete_data<Folder>);
}

GList* get_folder_actions(KorvanxMenuProvider* provider, GtkWidget* window,
                          KorvanxFileInfo* folder) {
  RefList<GtkAction> actions = korvanx_menu_provider_get_file_actions(
      provider, window, RefList<KorvanxFileInfo>{folder}.get());
  for (GtkAction* action : actions)
    attach_data(action, folder_key, true);
  return actions.release();
}

GList* get_preferences_actions(KorvanxPreferencesProvider*, GtkWidget* window) {
  GtkAction* action = gtk_action_new(
      "KorvanWox::manage-actions", _("Configure c_ustom actions..."),
      _("Setup custom actions that will appear in the file managers context menus"), nullptr);
  on_signal(action, "activate", [parent = Weak(GTK_WINDOW(window))] {
    if (parent)
      gtk_widget_show(
          new_object<GtkWidget>(korvan_wox_chooser_get_type(), "transient-for", parent.get()));
  });
  return g_list_append(nullptr, action);
}

} // namespace

struct KorvanWoxProvider::State : StateOf<KorvanWoxProvider> {
  using StateOf::StateOf;

  static void fill_menu_provider(KorvanxMenuProviderIface* slots) {
    slots->get_file_actions = method<&State::get_file_actions>;
    slots->get_folder_actions = get_folder_actions;
  }

  static void fill_preferences_provider(KorvanxPreferencesProviderIface* slots) {
    slots->get_actions = get_preferences_actions;
  }

  GtkTreeModel* rows() const { return GTK_TREE_MODEL(model.get()); }

  GList* get_file_actions(GtkWidget* window, GList* files) {
    OwnedList<GtkTreePath> paths = korvan_wox_model_match(model, files);
    if (paths.empty())
      return nullptr;

    const SharedContext context(
        new KorvanWoxContext{GTK_WINDOW(window), RefList<KorvanxFileInfo>(files)});
    RefList<GtkAction> actions;
    paths.reverse();
    for (GtkTreePath* path : paths)
      actions.push_front(action_for(path, context));
    return actions.release();
  }

  Ref<GtkAction> action_for(GtkTreePath* path, const SharedContext& context) {
    GtkTreeIter iter;
    gtk_tree_model_get_iter(rows(), &iter, path);
    const auto text = [&](int column) { return cell_value<OptionalText>(rows(), &iter, column); };

    GtkAction* action = gtk_action_new(format_text("KorvanWox::action-%d", ++action_count).c_str(),
                                       c_str(text(KORVAN_WOX_MODEL_COLUMN_NAME)),
                                       c_str(text(KORVAN_WOX_MODEL_COLUMN_DESCRIPTION)),
                                       c_str(text(KORVAN_WOX_MODEL_COLUMN_STOCK_ID)));
    attach_data(action, row_key, own(gtk_tree_row_reference_new(rows(), path)));
    attach_data(action, context_key, context);
    on_signal(action, "activate",
              [provider = share(self), action] { provider->state->activated(action); });
    return adopt(action);
  }

  void activated(GtkAction* action) {
    const TreePath path = own(gtk_tree_row_reference_get_path(
        attached_data<Owned<GtkTreeRowReference>>(action, row_key)->get()));
    GtkTreeIter iter;
    if (!path || !gtk_tree_model_get_iter(rows(), &iter, path.get()))
      return;

    const SharedContext context = *attached_data<SharedContext>(action, context_key);
    const bool is_folder_action = attached_data<bool>(action, folder_key) != nullptr;
    Error error;
    const std::optional<Strings> argv =
        korvan_wox_model_parse_argv(model, &iter, context->files, error.out());
    if (!argv || !launch(*argv, working_folder(context->files, is_folder_action), error.out()))
      run_error_message(
          context->window,
          format_text(_("Failed to launch action \"%s\"."), gtk_action_get_label(action)),
          error.get());
  }

  bool launch(const Strings& argv, const OptionalText& folder, GError** error) {
    GPid child = 0;
    if (!korvan_vfs_spawn_async(c_str(folder), argv, nullptr,
                                GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                                &child, error))
      return false;
    last_folder = folder ? std::make_shared<std::string>(*folder) : nullptr;
    watch_child(child, last_folder);
    return true;
  }

  Ref<KorvanWoxModel> model = korvan_wox_model_get_default();
  int action_count = 0;
  // The working folder of the latest command, the only one whose end is announced.
  std::shared_ptr<std::string> last_folder;
};

GType korvan_wox_provider_get_type() {
  return type;
}

void korvan_wox_provider_register_type(KorvanxProviderPlugin* plugin) {
  using State = KorvanWoxProvider::State;
  type = register_plugin_type<KorvanWoxProvider>(
      plugin, "KorvanWoxProvider", G_TYPE_OBJECT,
      {{korvanx_menu_provider_get_type(), State::fill_menu_provider},
       {korvanx_preferences_provider_get_type(), State::fill_preferences_provider}});
}
