// Running jobs to their end, with scripted answers, and describing trees.
#pragma once

#include "support/vfs-test.h"
#include "vfs/jobs/korvan-vfs-operations.h"

#include <deque>
#include <map>

constexpr KorvanVfsJobResponse yes = KORVAN_VFS_JOB_RESPONSE_YES;
constexpr KorvanVfsJobResponse yes_all = KORVAN_VFS_JOB_RESPONSE_YES_ALL;
constexpr KorvanVfsJobResponse no = KORVAN_VFS_JOB_RESPONSE_NO;
constexpr KorvanVfsJobResponse no_all = KORVAN_VFS_JOB_RESPONSE_NO_ALL;
constexpr KorvanVfsJobResponse retry = KORVAN_VFS_JOB_RESPONSE_RETRY;
constexpr KorvanVfsJobResponse cancel = KORVAN_VFS_JOB_RESPONSE_CANCEL;

// What a job has said.
struct Transcript {
  bool quiet() const { return questions.empty() && errors.empty(); }

  Strings questions;
  // The names of the targets.
  Strings replace_questions;
  Strings errors;
  // Relative to the home, or URIs in the trash.
  Strings new_files;
};

// The answers are given in order, and the last one from then on.
using Answers = std::deque<KorvanVfsJobResponse>;

Transcript finish(const Ref<KorvanVfsJob>& job, Answers answers = {cancel});
Transcript run_copy(const std::string& source, const std::string& target,
                    Answers answers = {cancel});
Transcript run_move(const std::string& source, const std::string& target,
                    Answers answers = {cancel});

// By relative name: a file's content, "-> TARGET" for a link, and "/" for a folder.
using Tree = std::map<std::string, std::string>;

Tree tree_at(const std::string& folder);
void make_tree(const std::string& folder, const Tree& tree);
mode_t mode_of(const std::string& name);
