#include "window-and-dialogs/renamer/korvan-renamer-progress.h"

#include "base/kit.h"
#include "widgets/kit/forms.h"
#include "widgets/kit/messages.h"

#include <algorithm>

namespace {

// Painting the bar takes far longer than renaming a file.
constexpr gint64 repaint_microseconds = 40'000;

constexpr int response_revert = GTK_RESPONSE_REJECT;
constexpr int response_skip = GTK_RESPONSE_ACCEPT;

constexpr std::string_view replacement_character = "\uFFFD";

// The bytes of the name on disk that each character of its display name stands for: a character
// for a valid one, and U+FFFD for any other byte.
std::vector<std::string_view> shown_characters(std::string_view filename) {
  std::vector<std::string_view> characters;
  for (std::string_view rest = filename; !rest.empty();) {
    const char* end = nullptr;
    g_utf8_validate(rest.data(), std::ssize(rest), &end);
    const size_t length = end == rest.data() ? 1 : g_utf8_next_char(rest.data()) - rest.data();
    characters.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  return characters;
}

std::string_view shown_as(std::string_view bytes) {
  return g_utf8_validate(bytes.data(), std::ssize(bytes), nullptr) ? bytes : replacement_character;
}

std::vector<std::string_view> characters_of(const char* name) {
  std::vector<std::string_view> characters;
  for (const char* character = name; *character; character = g_utf8_next_char(character))
    characters.emplace_back(character, g_utf8_next_char(character) - character);
  return characters;
}

// A renamer works on the display name, where U+FFFD stands for every byte that is not UTF-8. Where
// the new name holds as many of them as the old one, they stand for the same bytes in the same
// order; otherwise only those at either end that the renamer left alone do. Where kept bytes would
// show otherwise, the name is written as shown. Null where the new name cannot be written.
OptionalText filename_for(std::string_view filename, std::string_view shown, const char* name) {
  const std::vector<std::string_view> old_characters = shown_characters(filename);
  std::string old_shown;
  std::vector<std::string_view> replaced;
  for (const std::string_view character : old_characters) {
    old_shown += shown_as(character);
    if (shown_as(character) == replacement_character)
      replaced.push_back(character);
  }
  const std::vector<std::string_view> new_characters = characters_of(name);
  if (old_shown != shown)
    return take_optional_text(g_filename_from_utf8(name, -1, nullptr, nullptr, nullptr));

  std::vector<std::string_view> kept(new_characters.size());
  if (std::ranges::count(new_characters, replacement_character) == std::ssize(replaced)) {
    auto next = replaced.begin();
    for (size_t i = 0; i < new_characters.size(); ++i)
      if (new_characters[i] == replacement_character)
        kept[i] = *next++;
  } else {
    const size_t shorter = std::min(old_characters.size(), new_characters.size());
    for (size_t i = 0; i < shorter && new_characters[i] == shown_as(old_characters[i]); ++i)
      kept[i] = old_characters[i];
    for (size_t i = 1; i <= shorter && kept[new_characters.size() - i].empty() &&
                       new_characters[new_characters.size() - i] ==
                           shown_as(old_characters[old_characters.size() - i]);
         ++i)
      kept[new_characters.size() - i] = old_characters[old_characters.size() - i];
  }

  std::string result;
  for (size_t i = 0; i < new_characters.size(); ++i) {
    if (!kept[i].empty()) {
      result += kept[i];
      continue;
    }
    const std::string character(new_characters[i]);
    const OptionalText written =
        take_optional_text(g_filename_from_utf8(character.c_str(), -1, nullptr, nullptr, nullptr));
    if (!written)
      return std::nullopt;
    result += *written;
  }
  // Two kept bytes side by side may make a character that the preview never showed.
  if (take_text(g_filename_display_name(result.c_str())) != name)
    return take_optional_text(g_filename_from_utf8(name, -1, nullptr, nullptr, nullptr));
  return result;
}

} // namespace

struct KorvanRenamerProgress::State : StateOf<KorvanRenamerProgress> {
  explicit State(KorvanRenamerProgress* progress) : StateOf(progress) {
    gtk_alignment_set(self, align_centre, align_centre, 1, 0);
    gtk_container_add(as<GtkContainer>(), shown(bar));
  }

  void dispose() { cancel(); }

  void run(RenamerPairs pairs) {
    const Ref<KorvanRenamerProgress> keep = share(self);
    to_do = std::move(pairs);
    reverting = false;
    next_repaint = 0;

    loop = own(g_main_loop_new(nullptr, false));
    stepper.start_idle(G_PRIORITY_LOW, [this] {
      step();
      return true;
    });
    g_main_loop_run(loop.get());

    loop.reset();
    to_do.clear();
    undo.clear();
  }

  void cancel() {
    stepper.stop();
    if (loop)
      g_main_loop_quit(loop.get());
  }

  void step() {
    if (to_do.empty())
      return cancel();

    if (to_do.size() == 1 || g_get_monotonic_time() >= next_repaint)
      show_progress();
    KorvanRenamerPair pair = std::move(to_do.front());
    to_do.pop_front();

    // Only the full record knows a launcher's title, which is what a rename overwrites.
    korvan_file_ensure_info(pair.file);
    std::string old_name = korvan_file_get_display_name(pair.file);
    const OptionalText old_filename = filename_of(pair.file);
    if (Error error; rename(pair, old_name, old_filename, error.out()))
      undo.push_front({std::move(pair.file), std::move(old_name), old_filename});
    else
      carry_on(ask_about_failure(old_name, pair.name, error));
  }

  // A launcher's title is its name, and any other file is renamed by its name on disk.
  static OptionalText filename_of(KorvanFile* file) {
    if (korvan_file_is_desktop_file(file))
      return std::nullopt;
    return korvan_vfs_path_get_name(korvan_file_get_path(file));
  }

  static bool rename(const KorvanRenamerPair& pair, const std::string& old_name,
                     const OptionalText& old_filename, GError** error) {
    if (!old_filename)
      return korvan_file_rename(pair.file, pair.name.c_str(), error);
    const OptionalText filename =
        pair.filename ? pair.filename : filename_for(*old_filename, old_name, pair.name.c_str());
    if (filename)
      return korvan_file_rename_filename(pair.file, filename->c_str(), error);
    return korvan_file_rename(pair.file, pair.name.c_str(), error);
  }

  void show_progress() {
    const int current = static_cast<int>(undo.size()) + 1;
    const int total = static_cast<int>(undo.size() + to_do.size());
    gtk_progress_bar_set_text(bar, format_text("%d/%d", current, total).c_str());
    gtk_progress_bar_set_fraction(bar, double(current) / total);
    next_repaint = g_get_monotonic_time() + repaint_microseconds;
  }

  int ask_about_failure(const std::string& old_name, const std::string& name,
                        const Error& error) const {
    GtkWindow* parent = window_around(as<GtkWidget>());
    const std::string failure =
        format_text(_("Failed to rename \"%s\" to \"%s\"."), old_name.c_str(), name.c_str());
    const DialogButton cancel_button{GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL};
    const DialogButton skip_button{_("_Skip This File"), response_skip};

    if (!reverting && !undo.empty())
      return run_message(
          parent, GTK_MESSAGE_ERROR, failure,
          _("You can either choose to skip this file and continue to rename the remaining files, "
            "or revert the previously renamed files to their previous names, or cancel the "
            "operation without reverting previous changes."),
          {cancel_button, {_("_Revert Changes"), response_revert}, skip_button});
    if (!to_do.empty())
      return run_message(
          parent, GTK_MESSAGE_ERROR, failure,
          _("Do you want to skip this file and continue to rename the remaining files?"),
          {cancel_button, skip_button});
    return run_message(parent, GTK_MESSAGE_ERROR, failure, format_text("%s.", error.message()),
                       {{GTK_STOCK_CLOSE, GTK_RESPONSE_CANCEL}});
  }

  void carry_on(int response) {
    next_repaint = 0;
    if (response == response_revert) {
      reverting = true;
      to_do = std::exchange(undo, {});
    } else if (response != response_skip) {
      cancel();
    }
  }

  GtkProgressBar* const bar = GTK_PROGRESS_BAR(gtk_progress_bar_new());
  RenamerPairs to_do;
  // The latest first, since a later rename may have taken the name that an earlier one gave up.
  RenamerPairs undo;
  bool reverting = false;
  gint64 next_repaint = 0;
  Source stepper;
  Owned<GMainLoop> loop;
};

GType korvan_renamer_progress_get_type() {
  static const GType type =
      register_type<KorvanRenamerProgress>("KorvanRenamerProgress", GTK_TYPE_ALIGNMENT);
  return type;
}

GtkWidget* korvan_renamer_progress_new() {
  return new_object<GtkWidget>(korvan_renamer_progress_get_type());
}

void korvan_renamer_progress_run(KorvanRenamerProgress* progress, RenamerPairs pairs) {
  if (!korvan_renamer_progress_running(progress))
    progress->state->run(std::move(pairs));
}

bool korvan_renamer_progress_running(KorvanRenamerProgress* progress) {
  return progress->state->loop != nullptr;
}

void korvan_renamer_progress_cancel(KorvanRenamerProgress* progress) {
  progress->state->cancel();
}
