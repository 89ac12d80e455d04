#include "vfs/jobs/transfer.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/io/mount-points.h"
#include "vfs/io/stand-in.h"
#include "vfs/io/tree-walk.h"
#include "vfs/jobs/made-names.h"
#include "vfs/jobs/source-tree.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>

namespace {

using Identity = SourceNode::Identity;

struct Tree {
  SourceNode root;
  KorvanVfsPath* target;
};

bool is_link(KorvanVfsPath* path) {
  const OptionalText file = _korvan_vfs_io_real_file(path, nullptr);
  struct stat status {};
  return file && lstat(file->c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Whose a target's name is.
enum class Owner { other, job, job_through_link };

// A folder of sources and the folder that they are copied into, held open while what is in it is
// copied: each file is reached by its name there rather than along its whole path, and each
// subfolder is made there and held in turn. Once they are held, another program that moves either
// or puts a link in its place leads nothing elsewhere. After a failure, which may be of a folder
// that is gone, the copies go by their paths again.
class FolderPair {
public:
  // Within the folders of `outer`, where it holds those of these.
  FolderPair(KorvanVfsPath* source, KorvanVfsPath* target, bool target_made,
             const FolderPair* outer)
      : source_(share(source)), target_(share(target)),
        source_fd_(open_folder(outer ? outer->source_within(source) : -1, source, true)),
        target_fd_(open_folder(outer ? outer->target_within(target) : -1, target, target_made)) {}

  // Of a file or folder whose source and target lie directly in these folders.
  void lend(KorvanVfsPath* source, KorvanVfsPath* target, CopyDetails& details) const {
    if (source_within(source) >= 0 && target_within(target) >= 0) {
      details.source_folder = source_fd_.get();
      details.target_folder = target_fd_.get();
    }
  }

  void release() {
    source_fd_ = Descriptor();
    target_fd_ = Descriptor();
  }

private:
  int source_within(KorvanVfsPath* source) const {
    return korvan_vfs_path_get_parent(source) == source_.get() ? source_fd_.get() : -1;
  }
  int target_within(KorvanVfsPath* target) const {
    return korvan_vfs_path_get_parent(target) == target_.get() ? target_fd_.get() : -1;
  }

  static Descriptor open_folder(int parent, KorvanVfsPath* folder, bool not_through_link) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (not_through_link ? O_NOFOLLOW : 0);
    if (parent >= 0)
      return Descriptor(openat(parent, korvan_vfs_path_get_name(folder), flags));
    const OptionalText file =
        korvan_vfs_path_is_trash(folder) ? std::nullopt : _korvan_vfs_io_real_file(folder, nullptr);
    return Descriptor(file ? open(file->c_str(), flags) : -1);
  }

  Ref<KorvanVfsPath> source_;
  Ref<KorvanVfsPath> target_;
  Descriptor source_fd_;
  Descriptor target_fd_;
};

// Each level down holds two descriptors while its files are copied; the levels below these copy
// by paths, which leaves the process enough for all else.
constexpr int most_held_levels = 16;

class Transfer {
public:
  Transfer(KorvanVfsJob* job, bool move) : job_(job), move_(move) {}

  void run(const std::vector<TransferPair>& pairs) {
    _korvan_vfs_job_info_message(job_, _("Collecting files..."));
    std::vector<Tree> trees;
    for (const TransferPair& pair : pairs)
      if (!stopped() && !(move_ && settle_without_copying(pair)))
        collect(trees.emplace_back(Tree{{pair.source}, pair.target}).root);

    for (Tree& tree : trees) {
      current_root_ = tree.root.path;
      Ref<KorvanVfsPath> made = transfer(tree.root, tree.target, owner_of(tree.target));
      // What the job failed in the middle of is no new file.
      if (made && !stopped())
        new_files_.push_front(std::move(made));
    }

    if (fatal_)
      _korvan_vfs_job_error(job_, fatal_);
    if (!cancelled())
      _korvan_vfs_job_new_files(job_, new_files_);
  }

private:
  bool cancelled() const { return korvan_vfs_job_cancelled(job_); }
  bool stopped() const { return fatal_ || cancelled(); }

  // Of a move: done by a rename, nothing to do, or refused.
  bool settle_without_copying(const TransferPair& pair) {
    if (korvan_vfs_path_equal(pair.source, pair.target))
      return true;
    Error refusal;
    if (owner_of(pair.target) == Owner::job_through_link) {
      refuse_made(pair.source, pair.target, Owner::job_through_link, refusal);
      _korvan_vfs_job_ask_skip(job_, refusal.message());
      return true;
    }
    // On one disk the mount would go into the trash with its folder, and from another one it would
    // be emptied.
    if (is_trash_entry(pair.target) && !check_holds_no_mount_point(pair.source, refusal.out())) {
      refusal.prefix(_("Failed to move \"%s\" to \"%s\""),
                     _korvan_vfs_io_display_location(pair.source).c_str(),
                     _korvan_vfs_io_display_location(pair.target).c_str());
      _korvan_vfs_job_error(job_, refusal);
      return true;
    }
    if (Ref<KorvanVfsPath> made = _korvan_vfs_io_move(pair.source, pair.target, nullptr)) {
      struct stat status {};
      note_made(made, _korvan_vfs_io_look_at(made, &status, nullptr) && S_ISREG(status.st_mode));
      new_files_.push_front(std::move(made));
      return true;
    }
    if (is_same_entry(pair.source, pair.target))
      return true;

    if (check_not_into_itself(pair.source, pair.source, pair.target, refusal.out()))
      return false;
    _korvan_vfs_job_error(job_, refusal);
    return true;
  }

  // Of a pair's target, which may also lie behind a link that the job has made. Pairs mostly share
  // their folder, whose owner stays what it was until the job makes something that holds others.
  Owner owner_of(KorvanVfsPath* target) {
    if (made_.empty() || is_trash_entry(target))
      return Owner::other;
    KorvanVfsPath* folder = korvan_vfs_path_get_parent(target);
    if (!last_folder_ || !korvan_vfs_path_equal(last_folder_->first, folder))
      last_folder_.emplace(share(folder), owner_within(folder));
    if (last_folder_->second != Owner::other)
      return last_folder_->second;
    return made_.contains(target) ? Owner::job : Owner::other;
  }

  // Of what lies in the folder: whether the folder, or a folder above it, is the job's.
  Owner owner_within(KorvanVfsPath* folder) const {
    std::vector<KorvanVfsPath*> line;
    for (KorvanVfsPath* step = folder; !korvan_vfs_path_is_root(step);
         step = korvan_vfs_path_get_parent(step))
      line.push_back(step);

    bool made = false;
    for (auto step = line.rbegin(); step != line.rend(); ++step) {
      made = made || made_.contains(*step);
      if (made && is_link(*step))
        return Owner::job_through_link;
    }
    return made ? Owner::job : Owner::other;
  }

  void note_made(KorvanVfsPath* made, bool is_file) {
    made_.add(made);
    if (!is_file)
      last_folder_.reset();
  }

  void refuse_made(KorvanVfsPath* source, KorvanVfsPath* target, Owner owner, Error& error) const {
    const std::string name = _korvan_vfs_io_display_location(target);
    error.clear();
    // Not "exists", which would ask to replace it.
    g_set_error(error.out(), G_FILE_ERROR, G_FILE_ERROR_INVAL,
                owner == Owner::job
                    ? _("\"%s\" was put there by this same operation")
                    : _("\"%s\" leads through a link that this same operation has made"),
                name.c_str());
    error.prefix(move_ ? _("Failed to move \"%s\" to \"%s\"")
                       : _("Failed to copy \"%s\" to \"%s\""),
                 _korvan_vfs_io_display_location(source).c_str(), name.c_str());
  }

  static bool check_not_into_itself(KorvanVfsPath* root, KorvanVfsPath* source,
                                    KorvanVfsPath* target, GError** error) {
    Error reason;
    return check_outside(root, target, reason.out()) ||
           reason
               .prefix(_("Failed to move \"%s\" to \"%s\""),
                       _korvan_vfs_io_display_location(source).c_str(),
                       _korvan_vfs_io_display_location(target).c_str())
               .propagate(error);
  }

  void collect(SourceNode& node) {
    struct stat status {};
    if (!_korvan_vfs_io_look_at(node.path, &status, fatal_.out()))
      return;
    total_size_ += node.take_status(status, move_);
    if (!node.is_folder)
      return;

    if (!korvan_vfs_path_is_trash(node.path)) {
      const OptionalText file = _korvan_vfs_io_real_file(node.path, fatal_.out());
      if (file)
        collect_local_folder(job_, move_, node, DirectoryFd::open(file->c_str(), false),
                             total_size_, fatal_.out());
    } else if (auto children =
                   _korvan_vfs_io_scandir(node.path, nullptr, KORVAN_VFS_SCAN_NONE, fatal_.out())) {
      children->reverse();
      for (KorvanVfsPath* child : *children)
        if (!stopped())
          collect(node.children.emplace_back(SourceNode{share(child)}));
    }
  }

  // The result is what was made, or null if the node was skipped.
  Ref<KorvanVfsPath> transfer(SourceNode& node, KorvanVfsPath* target, Owner owner) {
    // An earlier try may have copied it into a stand-in that was thrown away.
    node.copied = false;
    if (stopped())
      return nullptr;
    _korvan_vfs_job_info_message(job_,
                                 korvan_vfs_path_dup_display_name(
                                     korvan_vfs_path_is_trash(target) ? node.path.get() : target));

    while (!stopped()) {
      Error error;
      Ref<KorvanVfsPath> made = attempt(node, target, owner, error);
      if (made || !error)
        return made;
      if (folders_)
        folders_->release();
      if (error.matches(G_FILE_ERROR_NOSPC))
        fatal_ = std::move(error);
      else if (_korvan_vfs_job_ask_skip(job_, error.message()) != KORVAN_VFS_JOB_RESPONSE_RETRY)
        break;
    }
    return nullptr;
  }

  // Null without an error means that the user keeps the target.
  Ref<KorvanVfsPath> attempt(SourceNode& node, KorvanVfsPath* target, Owner owner, Error& error) {
    if (owner == Owner::job_through_link) {
      refuse_made(node.path, target, owner, error);
      return nullptr;
    }
    // Merging, or a link among the targets, may lead back into the tree that is being moved.
    if (move_ && node.is_folder &&
        !check_not_into_itself(current_root_, node.path, target, error.out()))
      return nullptr;
    if (move_ && is_trash_entry(target))
      return trash_whole(node, target, error);

    while (!stopped()) {
      if (Ref<KorvanVfsPath> made = copy_tree(node, target, owner, error)) {
        if (move_ && !on_trial_)
          remove_source(node);
        return made;
      }
      if (!error.matches(G_FILE_ERROR_EXIST))
        return nullptr;
      if (owner == Owner::job || made_.contains(target)) {
        refuse_made(node.path, target, Owner::job, error);
        return nullptr;
      }

      error.clear();
      const KorvanVfsJobResponse answer = _korvan_vfs_job_ask_replace(job_, node.path, target);
      if (answer == KORVAN_VFS_JOB_RESPONSE_YES)
        return replace(node, target, error) ? share(target) : nullptr;
      if (answer != KORVAN_VFS_JOB_RESPONSE_RETRY)
        break;
    }
    return nullptr;
  }

  // A trashed folder that is copied to another disk leaves its place only once it is whole in the
  // trash. Until then a failure, or a file that was skipped, takes back what was copied, and the
  // sources are untouched.
  Ref<KorvanVfsPath> trash_whole(SourceNode& node, KorvanVfsPath* target, Error& error) {
    const bool was_on_trial = std::exchange(on_trial_, true);
    Ref<KorvanVfsPath> made = copy_tree(node, target, Owner::other, error);
    on_trial_ = was_on_trial;
    if (made && (stopped() || !copied_whole(node))) {
      // What cannot be removed stays in the trash with its record.
      _korvan_vfs_io_remove_tree(made);
      return nullptr;
    }
    if (made && !on_trial_)
      remove_copied_sources(node);
    return made;
  }

  static bool copied_whole(const SourceNode& node) {
    return node.copied && std::ranges::all_of(node.children, copied_whole);
  }

  Ref<KorvanVfsPath> copy_tree(SourceNode& node, KorvanVfsPath* target, Owner owner, Error& error) {
    if (move_)
      node.stamp = std::make_unique<FileStamp>(stamp_of(node.path));
    CopyDetails details{.keep_all = move_, .seen_as_file = node.is_file};
    // What goes into a stand-in or the trash is renamed or removed by its path later.
    if (folders_ && !on_trial_)
      folders_->lend(node.path, target, details);
    Ref<KorvanVfsPath> made = link_to_copied_name(node, target, error);
    if (!made && !error)
      made = _korvan_vfs_io_copy(node.path, target, progress_, details, error.out());
    // A folder that another program swapped for a link since it was read has been copied as that
    // link, which must not lead the copies of its contents out of the target.
    if (made && node.is_folder && !check_still_folder(node.path, error.out())) {
      error.prefix(_("Failed to copy \"%s\" to \"%s\""),
                   _korvan_vfs_io_display_location(node.path).c_str(),
                   _korvan_vfs_io_display_location(target).c_str());
      made = nullptr;
    }
    node.copied = made != nullptr;
    if (!made)
      return nullptr;

    if (node.linked)
      copied_links_.try_emplace(node.identity, made);
    // A name that the job has made is the only thing that it may merge into, and only as a folder.
    const bool made_inside =
        details.made_folder || owner == Owner::job || (node.is_folder && made_.contains(made));
    if (node.is_folder && !details.made_folder && made_inside && is_link(made)) {
      node.copied = false;
      refuse_made(node.path, made, Owner::job_through_link, error);
      return nullptr;
    }
    if (owner != Owner::job && (details.made_folder || !node.is_folder))
      note_made(made, node.is_file);

    const Owner inside = made_inside ? Owner::job : Owner::other;
    copy_children(node, made, inside, details.made_folder);
    if (details.made_folder)
      _korvan_vfs_io_finish_folder(node.path, made, details);
    return made;
  }

  // A move removes each source by its path once it is copied, so it reads it by its path as well.
  void copy_children(SourceNode& node, KorvanVfsPath* made, Owner inside, bool made_folder) {
    if (node.children.empty())
      return;
    std::optional<FolderPair> folders;
    if (!move_ && held_levels_ < most_held_levels)
      folders.emplace(node.path, made, made_folder, folders_);
    FolderPair* outer = std::exchange(folders_, folders ? &*folders : nullptr);
    held_levels_ += folders ? 1 : 0;
    for (SourceNode& child : node.children) {
      // What goes into a stand-in or the trash is removed from its sources later.
      const ReachedChild reached(node, child, on_trial_);
      transfer(child, _korvan_vfs_path_child(made, korvan_vfs_path_get_name(child.path)).get(),
               inside);
    }
    held_levels_ -= folders ? 1 : 0;
    folders_ = outer;
  }

  // Of a move: another name of a file that has already been copied becomes a name of the copy.
  // Null without an error means that a copy has to do.
  Ref<KorvanVfsPath> link_to_copied_name(const SourceNode& node, KorvanVfsPath* target,
                                         Error& error) {
    // A new entry of the trash is named by the trash, with its record.
    const auto copied = node.linked && !is_trash_entry(target) ? copied_links_.find(node.identity)
                                                               : copied_links_.end();
    if (copied == copied_links_.end())
      return nullptr;
    // Another program may have saved the name anew since the job looked, which a link would lose.
    struct stat status {};
    if (!_korvan_vfs_io_look_at(node.path, &status, nullptr) ||
        Identity{status.st_dev, status.st_ino} != node.identity)
      return nullptr;
    Ref<KorvanVfsPath> made = _korvan_vfs_io_hard_link(copied->second, target, error.out());
    if (!made && !error.matches(G_FILE_ERROR_EXIST))
      error.clear();
    return made;
  }

  bool replace(SourceNode& node, KorvanVfsPath* target, Error& error) {
    if (!check_replaceable(node.path, target, error.out()))
      return node.copied = false;
    if (const std::optional<bool> renamed = rename_over_target(node, target, error))
      return *renamed;

    node.copied = copy_over(node, target, error);
    if (node.copied && move_ && !on_trial_)
      remove_copied_sources(node);
    if (node.copied)
      note_made(target, node.is_file);
    return node.copied;
  }

  // On one file system a move replaces its target by one rename, which keeps all that a copy
  // would lose and needs no room. Null if the target lies on another one.
  std::optional<bool> rename_over_target(const SourceNode& node, KorvanVfsPath* target,
                                         Error& error) {
    if (!move_ || on_trial_)
      return std::nullopt;
    if (!rename_over(node.path, target)) {
      const int code = errno;
      if (code == EXDEV)
        return std::nullopt;
      set_errno_error(error.out(), code);
      if (code == ENOTEMPTY)
        error.prefix(_("Failed to remove \"%s\""),
                     korvan_vfs_path_dup_display_name(target).c_str());
      else
        error.prefix(_("Failed to move \"%s\" to \"%s\""),
                     _korvan_vfs_io_display_location(node.path).c_str(),
                     _korvan_vfs_io_display_location(target).c_str());
      return false;
    }
    _korvan_vfs_trash_forget_entry(node.path);
    _korvan_vfs_io_report_removed(node.path);
    _korvan_vfs_io_report_removed(target);
    _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CREATED, target);
    note_made(target, node.is_file);
    return true;
  }

  bool copy_over(SourceNode& node, KorvanVfsPath* target, Error& error) {
    StandIn stand_in(target);
    const bool was_on_trial = std::exchange(on_trial_, true);
    const bool made = copy_tree(node, stand_in.path(), Owner::job, error) != nullptr;
    on_trial_ = was_on_trial;

    if (!made)
      stand_in.reword(error);
    return made && !stopped() && stand_in.take_over(error.out());
  }

  void remove_copied_sources(const SourceNode& node) {
    if (!node.copied)
      return;
    for (const SourceNode& child : node.children)
      remove_copied_sources(child);
    remove_source(node);
  }

  // A folder that still holds what was skipped stays without a question.
  void remove_source(const SourceNode& node) {
    _korvan_vfs_job_try(job_, [&](GError** error) {
      Error reason;
      if (!check_unchanged(node.path, node.stamp ? *node.stamp : FileStamp(), reason.out()))
        return reason
            .prefix(_("Failed to remove \"%s\""),
                    korvan_vfs_path_dup_display_name(node.path).c_str())
            .propagate(error);
      return _korvan_vfs_io_remove_within(current_root_, node.path, true, reason.out()) ||
             reason.matches(G_FILE_ERROR_EXIST) || reason.propagate(error);
    });
  }

  bool advance(guint64 bytes) {
    completed_size_ += bytes;
    if (total_size_ > 0)
      _korvan_vfs_job_percent(job_, 100.0 * double(completed_size_) / double(total_size_));
    return !cancelled();
  }

  KorvanVfsJob* const job_;
  const bool move_;
  const CopyProgress progress_ = [this](guint64 bytes) { return advance(bytes); };

  guint64 total_size_ = 0;
  guint64 completed_size_ = 0;
  KorvanVfsPath* current_root_ = nullptr;
  // While copies go into a stand-in, which may yet be thrown away, their sources must stay.
  bool on_trial_ = false;
  MadeNames made_;
  std::optional<std::pair<Ref<KorvanVfsPath>, Owner>> last_folder_;
  // The folders whose files are being copied, and how many levels above them hold theirs.
  FolderPair* folders_ = nullptr;
  int held_levels_ = 0;
  // Of a move: the first copy of each file of several names.
  std::map<Identity, Ref<KorvanVfsPath>> copied_links_;
  // What ends the whole job.
  Error fatal_;
  RefList<KorvanVfsPath> new_files_;
};

} // namespace

void run_transfer(KorvanVfsJob* job, const std::vector<TransferPair>& pairs, bool move) {
  Transfer(job, move).run(pairs);
}
