#include "vfs/jobs/transfer.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/korvan-vfs-local-ops.h"
#include "vfs/io/korvan-vfs-trash-ops.h"
#include "vfs/io/mount-points.h"
#include "vfs/io/stand-in.h"
#include "vfs/io/tree-walk.h"
#include "vfs/jobs/folder-pair.h"
#include "vfs/jobs/made-names.h"
#include "vfs/jobs/move-sources.h"
#include "vfs/jobs/source-tree.h"
#include "vfs/system/korvan-vfs-util.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <set>
#include <vector>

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

class Transfer {
public:
  Transfer(KorvanVfsJob* job, bool move) : job_(job), move_(move) {}

  void run(const std::vector<TransferPair>& pairs) {
    _korvan_vfs_job_info_message(job_, _("Collecting files..."));
    std::vector<Tree> trees;
    for (const TransferPair& pair : pairs)
      if (!stopped() && !(move_ && settle_without_copying(pair)))
        collect(trees.emplace_back(Tree{{pair.source}, pair.target}).root, pair.target);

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

  // Within a held folder, the target is reached from there rather than by its path, which grows
  // with the depth of the tree.
  static bool check_not_into_itself(KorvanVfsPath* root, KorvanVfsPath* source,
                                    KorvanVfsPath* target, GError** error,
                                    const FolderPair* folders = nullptr) {
    Error reason;
    const EntryPlace place = FolderPair::target_place(folders, target);
    return (place.folder == AT_FDCWD
                ? check_outside(root, target, reason.out())
                : check_outside_at(root, place.folder, place.name, reason.out())) ||
           reason
               .prefix(_("Failed to move \"%s\" to \"%s\""),
                       _korvan_vfs_io_display_location(source).c_str(),
                       _korvan_vfs_io_display_location(target).c_str())
               .propagate(error);
  }

  void collect(SourceNode& node, KorvanVfsPath* target) {
    struct stat status {};
    if (!_korvan_vfs_io_look_at(node.path, &status, fatal_.out()))
      return;
    total_size_ += node.take_status(status, move_);
    if (!node.is_folder)
      return;

    if (!korvan_vfs_path_is_trash(node.path)) {
      const OptionalText file = _korvan_vfs_io_real_file(node.path, fatal_.out());
      size_t levels = 0;
      if (file && collect_local_folder(job_, move_, node, DirectoryFd::open(file->c_str(), false),
                                       total_size_, levels, fatal_.out()))
        FolderPair::check_room(levels, node.path, target, move_, fatal_.out());
    } else if (auto children =
                   _korvan_vfs_io_scandir(node.path, nullptr, KORVAN_VFS_SCAN_NONE, fatal_.out())) {
      children->reverse();
      for (KorvanVfsPath* child : *children)
        if (!stopped())
          collect(node.children.emplace_back(SourceNode{share(child)}), target);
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
        folders_->reopen();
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
        !check_not_into_itself(current_root_, node.path, target, error.out(), folders_))
      return nullptr;
    if (move_ && is_trash_entry(target))
      return trash_whole(node, target, error);

    while (!stopped()) {
      MadeObject object;
      if (Ref<KorvanVfsPath> made = copy_tree(node, target, owner, object, error)) {
        if (move_ && !on_trial_)
          remove_source(node, object, made, FolderPair::source_place(folders_, node.path));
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
    MadeObject object;
    Ref<KorvanVfsPath> made = copy_tree(node, target, Owner::other, object, error);
    on_trial_ = was_on_trial;
    if (made && (stopped() || !copied_whole(node))) {
      // What cannot be removed stays in the trash with its record.
      _korvan_vfs_io_remove_tree(made);
      if (!stopped())
        report_not_trashed(node.path);
      return nullptr;
    }
    if (made && !on_trial_)
      remove_copied_sources(node, made);
    return made;
  }

  // What was skipped within it has been asked about one by one, which does not tell that the
  // whole stayed where it was.
  void report_not_trashed(KorvanVfsPath* source) const {
    Error error;
    g_set_error(error.out(), G_FILE_ERROR, G_FILE_ERROR_FAILED,
                _("\"%s\" was not moved to the trash, since not all that it holds could be copied "
                  "there"),
                _korvan_vfs_io_display_location(source).c_str());
    _korvan_vfs_job_error(job_, error);
  }

  static bool copied_whole(const SourceNode& node) {
    return node.copied && std::ranges::all_of(node.children, copied_whole);
  }

  // What the move removes later, once the whole is in place, keeps what was made of it.
  Ref<KorvanVfsPath> copy_tree(SourceNode& node, KorvanVfsPath* target, Owner owner,
                               MadeObject& object, Error& error) {
    const FolderPair* folders = folders_;
    // Gone by paths, it might be led elsewhere.
    if (folders && !folders->check_held(error.out()))
      return nullptr;
    CopyDetails details{.keep_all = move_, .seen_as_file = node.is_file};
    details.source_identity = FileIdentity(found_status(node));
    if (folders)
      folders->lend(node.path, target, details);
    if (move_)
      take_stamp(node, FolderPair::source_place(folders, node.path));
    Ref<KorvanVfsPath> made = link_to_copied_name(node, target, details, error);
    if (!made && !error)
      made = _korvan_vfs_io_copy(node.path, target, progress_, details, error.out());
    if (made && !folders)
      made_root_ = made;
    // A folder that another program swapped for a link since it was read has been copied as that
    // link, which must not lead the copies of its contents out of the target.
    const EntryPlace source = FolderPair::source_place(folders, node.path);
    if (made && node.is_folder &&
        !check_still_folder(source.folder, source.name.c_str(), error.out())) {
      error.prefix(_("Failed to copy \"%s\" to \"%s\""),
                   _korvan_vfs_io_display_location(node.path).c_str(),
                   _korvan_vfs_io_display_location(target).c_str());
      made = nullptr;
    }
    node.copied = made != nullptr;
    if (!made)
      return nullptr;
    object = {details.made_identity, details.made_size, FolderPair::target_place(folders, made)};
    if (move_ && on_trial_)
      made_on_trial_.insert_or_assign(&node, object);

    if (node.linked)
      copied_links_.try_emplace(
          node.identity,
          CopiedFile{made, made_root_, stamp_of(node), {}, object.identity, object.size});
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
    if (node.is_folder && !fill_folder(node, made, inside, details, error)) {
      node.copied = false;
      return nullptr;
    }
    return made;
  }

  static struct stat found_status(const SourceNode& node) {
    struct stat status {};
    status.st_dev = node.identity.first;
    status.st_ino = node.identity.second;
    return status;
  }

  // As it was just before it was copied, or blank before that.
  static FileStamp stamp_of(const SourceNode& node) {
    return node.stamp ? *node.stamp : FileStamp();
  }

  // A file whose stamp cannot tell a rewrite made while it is copied is compared with its copy
  // before it goes.
  void take_stamp(SourceNode& node, const EntryPlace& place) {
    node.stamp = std::make_unique<FileStamp>(stamp_at(place));
    if (node.is_file && !stamp_vouches(*node.stamp, time(nullptr)))
      unvouched_.insert(&node);
    else
      unvouched_.erase(&node);
  }

  static FileStamp stamp_at(const EntryPlace& place) {
    struct stat status {};
    return place.look_at(status) ? stamp_from(status) : FileStamp();
  }

  // Copies what is in a folder, within the folders held for it, then gives the folder that it made
  // its own mode. A folder that cannot be held fails, since going by paths instead would follow
  // what another program may have put in the way.
  bool fill_folder(SourceNode& node, KorvanVfsPath* made, Owner inside, const CopyDetails& details,
                   Error& error) {
    FolderPair folders(node, made, details.made_folder, folders_, move_);
    if (!folders.check_held(error.out()) || !note_root_mount(folders, node, made, error))
      return false;
    FolderPair* outer = std::exchange(folders_, &folders);
    copy_children(node, made, inside);
    folders_ = outer;
    if (details.made_folder)
      _korvan_vfs_local_finish_folder(folders.source(), folders.target(), details);
    return true;
  }

  // Of a move: what lies within the folder is removed only on its mount.
  bool note_root_mount(const FolderPair& folders, const SourceNode& node, KorvanVfsPath* made,
                       Error& error) {
    if (!move_ || folders_)
      return true;
    root_mount_ = mount_of(folders.source());
    if (root_mount_)
      return true;
    set_errno_error(error.out(), errno);
    error.prefix(_("Failed to move \"%s\" to \"%s\""),
                 _korvan_vfs_io_display_location(node.path).c_str(),
                 _korvan_vfs_io_display_location(made).c_str());
    return false;
  }

  void copy_children(SourceNode& node, KorvanVfsPath* made, Owner inside) {
    for (SourceNode& child : node.children) {
      // What goes into a stand-in or the trash is removed from its sources later.
      const ReachedChild reached(node, child, on_trial_);
      transfer(child, _korvan_vfs_path_child(made, korvan_vfs_path_get_name(child.path)).get(),
               inside);
    }
  }

  // Of a move: another name of a file that has already been copied becomes a name of the copy,
  // made in the folder held for it. Null without an error means that a copy has to do.
  Ref<KorvanVfsPath> link_to_copied_name(const SourceNode& node, KorvanVfsPath* target,
                                         CopyDetails& details, Error& error) {
    // A new entry of the trash is named by the trash, with its record.
    const auto copied = node.linked && !is_trash_entry(target) ? copied_links_.find(node.identity)
                                                               : copied_links_.end();
    if (copied == copied_links_.end())
      return nullptr;
    // Another program may have written to the file since its first name was copied, even set its
    // time back, or saved the name anew: a link would lose that.
    struct stat status {};
    if (!FolderPair::source_place(folders_, node.path).look_at(status) ||
        SourceNode::Identity{status.st_dev, status.st_ino} != node.identity ||
        stamp_from(status) != copied->second.stamp)
      return nullptr;
    const Descriptor existing = reach_folder_of(copied->second.root, copied->second.path);
    const EntryPlace place = FolderPair::target_place(folders_, target);
    if (!existing || place.name.empty())
      return nullptr;
    if (linkat(existing.get(), korvan_vfs_path_get_name(copied->second.path), place.folder,
               place.name.c_str(), 0) != 0) {
      if (errno == EEXIST)
        set_errno_error(error.out(), EEXIST);
      return nullptr;
    }
    _korvan_vfs_io_feed(KORVAN_VFS_MONITOR_EVENT_CREATED, target);
    details.made_identity = copied->second.identity;
    details.made_size = copied->second.size;
    return share(target);
  }

  // The folder that holds a copy that the job made, reached down from the root of its tree, since
  // another program may since have put a link to a folder outside in place of a folder between.
  static Descriptor reach_folder_of(KorvanVfsPath* root, KorvanVfsPath* copy) {
    constexpr int reach_flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    // The root lies where the user sent it, which is reached as the user named it.
    const bool is_root = root && korvan_vfs_path_equal(copy, root);
    std::vector<const char*> names;
    KorvanVfsPath* step = korvan_vfs_path_get_parent(copy);
    for (; !is_root && step && !korvan_vfs_path_equal(step, root);
         step = korvan_vfs_path_get_parent(step))
      names.push_back(korvan_vfs_path_get_name(step));
    if (!root || !step)
      return Descriptor();
    const OptionalText start = _korvan_vfs_io_real_file(step, nullptr);
    Descriptor held(start ? ::open(start->c_str(), reach_flags | (is_root ? 0 : O_NOFOLLOW)) : -1);
    for (auto name = names.rbegin(); held && name != names.rend(); ++name)
      held = Descriptor(openat(held.get(), *name, reach_flags | O_NOFOLLOW));
    return held;
  }

  bool replace(SourceNode& node, KorvanVfsPath* target, Error& error) {
    if (!check_replaceable(node.path, target, error.out()))
      return node.copied = false;
    if (const std::optional<bool> renamed = rename_over_target(node, target, error))
      return *renamed;

    node.copied = copy_over(node, target, error);
    if (node.copied && move_ && !on_trial_)
      remove_copied_sources(node, target);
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
    MadeObject object;
    const bool made = copy_tree(node, stand_in.path(), Owner::job, object, error) != nullptr;
    on_trial_ = was_on_trial;

    if (!made)
      stand_in.reword(error);
    return made && !stopped() && stand_in.take_over(error.out());
  }

  // Of what was copied into a stand-in or the trash, which is now at `target`.
  void remove_copied_sources(const SourceNode& node, KorvanVfsPath* target) {
    const auto remove = [this](const SourceNode& source, KorvanVfsPath* copy,
                               const EntryPlace& place, const EntryPlace& copy_place) {
      MadeObject object;
      if (const auto made = made_on_trial_.find(&source); made != made_on_trial_.end()) {
        object = std::move(made->second);
        made_on_trial_.erase(made);
      }
      object.place = copy_place;
      remove_source(source, object, copy, place);
    };
    remove_tree_sources(job_, node, target, FolderPair::source_place(folders_, node.path),
                        FolderPair::target_place(folders_, target), remove);
  }

  // Only once the copy that replaces it is in place and whole, and only if it is still the file
  // that was read, at `place`. A folder that still holds what was skipped stays without a question.
  void remove_source(const SourceNode& node, const MadeObject& copy, KorvanVfsPath* target,
                     const EntryPlace& place) {
    const bool unvouched = unvouched_.erase(&node) > 0;
    _korvan_vfs_job_try(job_, [&](GError** error) {
      Error reason;
      if (!check_in_place(node, copy, target, reason.out()))
        return reason.propagate(error);
      std::optional<struct stat> after;
      if (!remove_found(node, expected_stamp(node), place, root_mount_,
                        unvouched ? &copy.place : nullptr, after, reason))
        return reason.matches(G_FILE_ERROR_EXIST) || reason.propagate(error);
      // Its other names now have a new change time, which is the job's own.
      const auto copied = node.linked ? copied_links_.find(node.identity) : copied_links_.end();
      const FileStamp now = after ? stamp_from(*after) : FileStamp();
      if (copied != copied_links_.end() && now.size == copied->second.stamp.size &&
          now.modified == copied->second.stamp.modified)
        copied->second.superseded.push_back(std::exchange(copied->second.stamp, now));
      return true;
    });
  }

  // As the source was read or, of a file of several names, as the job's own removal of another
  // name has left it since: the copies that wait in a stand-in or the trash were all read before
  // any of their sources went.
  FileStamp expected_stamp(const SourceNode& node) const {
    const auto copied = node.linked ? copied_links_.find(node.identity) : copied_links_.end();
    if (copied != copied_links_.end() &&
        std::ranges::find(copied->second.superseded, stamp_of(node)) !=
            copied->second.superseded.end())
      return copied->second.stamp;
    return stamp_of(node);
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
  // What the job made of the tree that it copies now.
  Ref<KorvanVfsPath> made_root_;
  // Of a move: the mount of the tree being moved, on which alone its sources are removed.
  std::optional<MountIdentity> root_mount_;
  // While copies go into a stand-in, which may yet be thrown away, their sources must stay.
  bool on_trial_ = false;
  MadeNames made_;
  std::optional<std::pair<Ref<KorvanVfsPath>, Owner>> last_folder_;
  // The folders whose files are being copied.
  FolderPair* folders_ = nullptr;
  // Of a move: the first copy of each file of several names, and the file as it was then.
  struct CopiedFile {
    Ref<KorvanVfsPath> path;
    // Of the tree that the copy lies in, as it was made.
    Ref<KorvanVfsPath> root;
    FileStamp stamp;
    // How it stood before each of the job's own removals of its names.
    std::vector<FileStamp> superseded;
    std::optional<FileIdentity> identity;
    off_t size;
  };
  std::map<Identity, CopiedFile> copied_links_;
  // Of a move into a stand-in or the trash: what was made, until the sources are removed.
  std::map<const SourceNode*, MadeObject> made_on_trial_;
  // Of a move: the files whose stamps cannot vouch for them.
  std::set<const SourceNode*> unvouched_;
  // What ends the whole job.
  Error fatal_;
  RefList<KorvanVfsPath> new_files_;
};

} // namespace

void run_transfer(KorvanVfsJob* job, const std::vector<TransferPair>& pairs, bool move) {
  Transfer(job, move).run(pairs);
}
