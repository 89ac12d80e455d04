/*
 * Carries a job to its end while handlers answer its signals from a script and write what it said
 * into a transcript, and turns trees of files into maps and back, so that a test can compare a
 * whole tree at once. The copy and move helpers start their job and hand it to finish, which waits
 * until "finished" has come or the wait gives up.
 */
#include "job-fixture.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

constexpr std::string_view link_mark = "-> ";

std::string absolute(const std::string& name) {
  return name.starts_with('/') ? name : in_home(name);
}

} // namespace

Transcript finish(const Ref<KorvanVfsJob>& job, Answers answers) {
  // One script serves both "ask" and "ask-replace", in the order in which they come. It must hold
  // at least one answer: {no, yes} gives no once, then yes to each later question.
  const auto next_answer = [&] {
    const KorvanVfsJobResponse answer = answers.front();
    if (answers.size() > 1)
      answers.pop_front();
    return answer;
  };

  Transcript said;
  bool finished = false;
  Connections handlers;
  handlers += connect_signal(job, "ask", [&](const char* question) {
    said.questions.emplace_back(question);
    return next_answer();
  });
  handlers += connect_signal(job, "ask-replace", [&](KorvanVfsInfo*, KorvanVfsInfo* target) {
    said.replace_questions.emplace_back(target->display_name);
    return next_answer();
  });
  handlers += connect_signal(job, "error",
                             [&](GError* error) { said.errors.emplace_back(error->message); });
  handlers +=
      connect_signal(job, "new-files", [&](GList* paths) { said.new_files = names_of(paths); });
  handlers += connect_signal(job, "finished", [&] { finished = true; });
  EXPECT_TRUE(run_until([&] { return finished; }));
  return said;
}

Transcript run_copy(const std::string& source, const std::string& target, Answers answers) {
  return finish(korvan_vfs_copy_files(paths_of({source}), paths_of({target}), nullptr),
                std::move(answers));
}

Transcript run_move(const std::string& source, const std::string& target, Answers answers) {
  return finish(korvan_vfs_move_files(paths_of({source}), paths_of({target}), nullptr),
                std::move(answers));
}

Tree tree_at(const std::string& folder) {
  Tree tree;
  std::error_code missing;
  const std::string root = absolute(folder);
  // With the error code, a folder that cannot be opened gives an empty tree instead of an
  // exception. Links to folders are listed but not entered.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, missing)) {
    std::string& description = tree[entry.path().lexically_relative(root)];
    // Links must be told first, since is_directory() follows them and would describe a link to a
    // folder as "/".
    if (entry.is_symlink())
      description = std::string(link_mark) + read_symlink(entry.path()).string();
    else
      description = entry.is_directory() ? "/" : content_of(entry.path().string());
  }
  return tree;
}

void make_tree(const std::string& folder, const Tree& tree) {
  make_folder(folder);
  for (const auto& [name, description] : tree) {
    const std::string path = join_path(folder, name);
    if (description == "/")
      make_folder(path);
    else if (description.starts_with(link_mark))
      make_link(path, description.substr(link_mark.size()));
    else
      make_file(path, description);
  }
}

mode_t mode_of(const std::string& name) {
  struct stat status {};
  // A link gives its own mode, not its target's. A failed lstat gives 0, just as a file without
  // permissions does.
  return lstat(absolute(name).c_str(), &status) == 0 ? status.st_mode & ALLPERMS : 0;
}
