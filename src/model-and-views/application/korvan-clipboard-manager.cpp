#include "model-and-views/application/korvan-clipboard-manager.h"

#include "base/kit.h"
#include "model-and-views/model/korvan-file-monitor.h"
#include "model-and-views/model/korvan-file.h"
#include "widgets/vyo-compat.h"
#include "window-and-dialogs/dialogs/korvan-dialogs.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr const char* manager_key = "korvan-clipboard-manager";
constexpr const char* copied_files_target = "x-special/gnome-copied-files";
constexpr std::string_view copy_line = "copy\n";
constexpr std::string_view cut_line = "cut\n";
constexpr int bits_per_unit = 8;

enum TargetInfo : guint { copied_files_info, text_info };

constexpr std::array offered_targets = {target_entry(copied_files_target, copied_files_info),
                                        target_entry("UTF8_STRING", text_info)};

guint changed_signal;

GdkAtom copied_files_atom() {
  return gdk_atom_intern_static_string(copied_files_target);
}

std::string text_of(GtkSelectionData* data) {
  const int length = vyo_compat_selection_data_get_length(data);
  const auto* bytes = reinterpret_cast<const char*>(vyo_compat_selection_data_get_data(data));
  return length > 0 ? std::string(bytes, length) : std::string();
}

bool take_first_line(std::string& text, std::string_view line) {
  const bool found = g_ascii_strncasecmp(text.c_str(), line.data(), line.size()) == 0;
  if (found)
    text.erase(0, line.size());
  return found;
}

// Whoever asks for text refuses all of it if one file name is not UTF-8.
std::string with_invalid_names_as_uris(const std::string& list) {
  std::string text;
  for (const std::string_view line : split(list, '\n')) {
    std::string entry(line);
    if (!g_utf8_validate(entry.c_str(), -1, nullptr))
      entry = take_text(g_filename_to_uri(entry.c_str(), nullptr, nullptr));
    text.append(text.empty() ? "" : "\n").append(entry);
  }
  return text;
}

// Calls `receive` once, when the clipboard's owner has answered or failed to.
void request(GtkClipboard* clipboard, GdkAtom target,
             std::function<void(GtkSelectionData*)> receive) {
  using Receiver = decltype(receive);
  const auto deliver = [](GtkClipboard*, GtkSelectionData* data, gpointer receiver) {
    (*std::unique_ptr<Receiver>(static_cast<Receiver*>(receiver)))(data);
  };
  gtk_clipboard_request_contents(clipboard, target, deliver, new Receiver(std::move(receive)));
}

bool offers_files(GtkSelectionData* data) {
  GdkAtom* targets = nullptr;
  int count = 0;
  if (!gtk_selection_data_get_targets(data, &targets, &count))
    return false;
  const std::unique_ptr<GdkAtom, FreedBy<g_free>> owner(targets);
  return std::ranges::count(std::span(targets, count), copied_files_atom()) > 0;
}

struct Paste {
  Ref<KorvanVfsPath> folder;
  Weak<GtkWidget> widget;
  NewFilesHandler new_files;
  bool link;
};

} // namespace

struct KorvanClipboardManager::State : StateOf<KorvanClipboardManager> {
  using StateOf::StateOf;

  static void class_init(Class* klass) {
    install_properties<State>(
        klass, {{g_param_spec_boolean("can-paste", "can-pase", "can-paste", FALSE, param_readable),
                 &State::can_paste, nullptr}});
    changed_signal = g_signal_new("changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_FIRST,
                                  sizeof(GObjectClass), nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
  }

  ~State() {
    if (clipboard)
      g_object_set_data(G_OBJECT(clipboard.get()), manager_key, nullptr);
  }

  void attach(GtkClipboard* display_clipboard) {
    clipboard = share(display_clipboard);
    g_object_set_data(G_OBJECT(display_clipboard), manager_key, self);
    on_owner_change = connect_signal(clipboard, "owner-change", [this] { check_targets(); });
    on_file_destroyed = connect_signal(file_monitor, "file-destroyed",
                                       [this](KorvanFile* file) { files.erase(share(file)); });
    check_targets();
  }

  void check_targets() const {
    request(clipboard, gdk_atom_intern_static_string("TARGETS"),
            [weak = Weak(self)](GtkSelectionData* data) {
              if (const Ref<KorvanClipboardManager> manager = weak.lock())
                manager->state->set_can_paste(offers_files(data));
            });
  }

  void check_targets_unless_notified() const {
    if (!gdk_display_supports_selection_notification(gtk_clipboard_get_display(clipboard)))
      check_targets();
  }

  void set_can_paste(bool value) {
    can_paste = value;
    emit(self, changed_signal);
    notify("can-paste");
  }

  void offer(ListView<KorvanFile> given, bool cut) {
    decltype(files) offered;
    for (KorvanFile* file : given)
      offered.emplace(share(file), offered.size());

    // With the same owner as before, the toolkit does not take this for a loss of ownership.
    gtk_clipboard_set_with_owner(
        clipboard, offered_targets.data(), offered_targets.size(),
        [](GtkClipboard*, GtkSelectionData* data, guint info, gpointer owner) {
          state_of<State>(owner).answer(data, info);
        },
        [](GtkClipboard*, gpointer owner) { state_of<State>(owner).files.clear(); }, self);
    files = std::move(offered);
    files_cutted = cut;
    check_targets_unless_notified();
  }

  void answer(GtkSelectionData* data, guint info) const {
    std::string text = korvan_vfs_path_list_to_string(paths_last_first());
    if (info == copied_files_info)
      text.insert(0, files_cutted ? cut_line : copy_line);
    else
      text = with_invalid_names_as_uris(text);
    gtk_selection_data_set(data, vyo_compat_selection_data_get_target(data), bits_per_unit,
                           reinterpret_cast<const guchar*>(text.data()), int(text.size()));
  }

  RefList<KorvanVfsPath> paths_last_first() const {
    std::vector<std::pair<size_t, KorvanFile*>> in_order;
    for (const auto& [file, position] : files)
      in_order.emplace_back(position, file);
    std::ranges::sort(in_order);

    RefList<KorvanVfsPath> paths;
    for (const auto& [position, file] : in_order)
      paths.push_front(korvan_file_get_path(file));
    return paths;
  }

  void carry_out(const Paste& paste, std::string text) {
    const bool cut = !take_first_line(text, copy_line) && take_first_line(text, cut_line);
    const RefList<KorvanVfsPath> paths = korvan_vfs_path_list_from_string(text.c_str(), nullptr);
    if (paths.empty()) {
      korvan_dialogs_show_error(paste.widget, nullptr,
                                _("There is nothing on the clipboard to paste"));
      return;
    }

    const auto operation = paste.link ? korvan_application_link_into
                           : cut      ? korvan_application_move_into
                                      : korvan_application_copy_into;
    operation(korvan_application_get().get(), paste.widget, paths, paste.folder, paste.new_files);
    if (cut)
      clear();
    check_targets_unless_notified();
  }

  // Only its owner can clear a clipboard, and the cut may have been another process's.
  void clear() {
    offer({}, false);
    gtk_clipboard_clear(clipboard);
  }

  Ref<GtkClipboard> clipboard;
  Ref<KorvanFileMonitor> file_monitor = korvan_file_monitor_get_default();
  bool can_paste = false;
  bool files_cutted = false;
  // What this process has put on the clipboard, each with its position in the list as given.
  std::unordered_map<Ref<KorvanFile>, size_t, ByIdentity, ByIdentity> files;
  Connection on_owner_change;
  Connection on_file_destroyed;
};

GType korvan_clipboard_manager_get_type() {
  static const GType type =
      register_type<KorvanClipboardManager>("KorvanClipboardManager", G_TYPE_OBJECT);
  return type;
}

Ref<KorvanClipboardManager> korvan_clipboard_manager_get_for_display(GdkDisplay* display) {
  g_return_val_if_fail(GDK_IS_DISPLAY(display), nullptr);

  GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
  if (auto* existing = attached_data<KorvanClipboardManager>(clipboard, manager_key))
    return share(existing);
  auto manager = adopt(new_object<KorvanClipboardManager>(korvan_clipboard_manager_get_type()));
  manager->state->attach(clipboard);
  return manager;
}

bool korvan_clipboard_manager_get_can_paste(KorvanClipboardManager* manager) {
  g_return_val_if_fail(KORVAN_IS_CLIPBOARD_MANAGER(manager), false);
  return manager->state->can_paste;
}

bool korvan_clipboard_manager_has_cutted_file(KorvanClipboardManager* manager,
                                              const KorvanFile* file) {
  g_return_val_if_fail(KORVAN_IS_CLIPBOARD_MANAGER(manager), false);
  return manager->state->files_cutted && manager->state->files.contains(file);
}

void korvan_clipboard_manager_copy_files(KorvanClipboardManager* manager,
                                         ListView<KorvanFile> files) {
  g_return_if_fail(KORVAN_IS_CLIPBOARD_MANAGER(manager));
  manager->state->offer(files, false);
}

void korvan_clipboard_manager_cut_files(KorvanClipboardManager* manager,
                                        ListView<KorvanFile> files) {
  g_return_if_fail(KORVAN_IS_CLIPBOARD_MANAGER(manager));
  manager->state->offer(files, true);
}

void korvan_clipboard_manager_paste_files(KorvanClipboardManager* manager, KorvanVfsPath* folder,
                                          GtkWidget* widget, NewFilesHandler new_files, bool link) {
  g_return_if_fail(KORVAN_IS_CLIPBOARD_MANAGER(manager));
  g_return_if_fail(folder != nullptr);

  const Paste paste{share(folder), widget, std::move(new_files), link};
  request(manager->state->clipboard, copied_files_atom(),
          [paste, held = share(manager)](GtkSelectionData* data) {
            held->state->carry_out(paste, text_of(data));
          });
}
