#include "vfs/jobs/transfer.h"

#include "base/kit.h"
#include "vfs/io/file-identity.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/io/korvan-vfs-listing.h"
#include "vfs/io/stand-in.h"
#include "vfs/io/tree-walk.h"

#include <cerrno>

namespace {

// A source, as it was found before the first byte was copied.
struct Node {
  Ref<KorvanVfsPath> path;
  bool is_folder = false;
  bool copied = false;
  // Of a move: the source just before it was copied.
  FileStamp stamp{};
  std::vector<Node> children{};
};

struct Tree {
  Node root;
  KorvanVfsPath* target;
};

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
      if (Ref<KorvanVfsPath> made = transfer(tree.root, tree.target))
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
    if (Ref<KorvanVfsPath> made = _korvan_vfs_io_move(pair.source, pair.target, nullptr)) {
      new_files_.push_front(std::move(made));
      return true;
    }
    if (is_same_entry(pair.source, pair.target))
      return true;

    Error refusal;
    if (check_not_into_itself(pair.source, pair.source, pair.target, refusal.out()))
      return false;
    _korvan_vfs_job_error(job_, refusal);
    return true;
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

  void collect(Node& node) {
    guint64 size = 0;
    KorvanVfsFileType type{};
    if (!_korvan_vfs_io_get_size_and_type(node.path, &size, &type, fatal_.out()))
      return;
    total_size_ += size;
    node.is_folder = type == KORVAN_VFS_FILE_TYPE_DIRECTORY;
    if (!node.is_folder)
      return;

    if (auto children =
            _korvan_vfs_io_scandir(node.path, nullptr, KORVAN_VFS_SCAN_NONE, fatal_.out())) {
      children->reverse();
      for (KorvanVfsPath* child : *children)
        if (!stopped())
          collect(node.children.emplace_back(Node{share(child)}));
    }
  }

  // The result is what was made, or null if the node was skipped.
  Ref<KorvanVfsPath> transfer(Node& node, KorvanVfsPath* target) {
    // An earlier try may have copied it into a stand-in that was thrown away.
    node.copied = false;
    if (stopped())
      return nullptr;
    _korvan_vfs_job_info_message(job_,
                                 korvan_vfs_path_dup_display_name(
                                     korvan_vfs_path_is_trash(target) ? node.path.get() : target));

    while (!stopped()) {
      Error error;
      Ref<KorvanVfsPath> made = attempt(node, target, error);
      if (made || !error)
        return made;
      if (error.matches(G_FILE_ERROR_NOSPC))
        fatal_ = std::move(error);
      else if (_korvan_vfs_job_ask_skip(job_, error.message()) != KORVAN_VFS_JOB_RESPONSE_RETRY)
        break;
    }
    return nullptr;
  }

  // Null without an error means that the user keeps the target.
  Ref<KorvanVfsPath> attempt(Node& node, KorvanVfsPath* target, Error& error) {
    // Merging, or a link among the targets, may lead back into the tree that is being moved.
    if (move_ && node.is_folder &&
        !check_not_into_itself(current_root_, node.path, target, error.out()))
      return nullptr;

    while (!stopped()) {
      if (Ref<KorvanVfsPath> made = copy_tree(node, target, error)) {
        if (move_ && !on_trial_)
          remove_source(node);
        return made;
      }
      if (!error.matches(G_FILE_ERROR_EXIST))
        return nullptr;

      error.clear();
      const KorvanVfsJobResponse answer = _korvan_vfs_job_ask_replace(job_, node.path, target);
      if (answer == KORVAN_VFS_JOB_RESPONSE_YES)
        return replace(node, target, error) ? share(target) : nullptr;
      if (answer != KORVAN_VFS_JOB_RESPONSE_RETRY)
        break;
    }
    return nullptr;
  }

  Ref<KorvanVfsPath> copy_tree(Node& node, KorvanVfsPath* target, Error& error) {
    if (move_)
      node.stamp = stamp_of(node.path);
    Ref<KorvanVfsPath> made = _korvan_vfs_io_copy(node.path, target, progress_, error.out());
    // A folder that another program swapped for a link since it was read has been copied as that
    // link, which must not lead the copies of its contents out of the target.
    if (made && node.is_folder && !check_still_folder(node.path, error.out())) {
      error.prefix(_("Failed to copy \"%s\" to \"%s\""),
                   _korvan_vfs_io_display_location(node.path).c_str(),
                   _korvan_vfs_io_display_location(target).c_str());
      made = nullptr;
    }
    node.copied = made != nullptr;
    if (made)
      for (Node& child : node.children)
        transfer(child, _korvan_vfs_path_child(made, korvan_vfs_path_get_name(child.path)).get());
    return made;
  }

  bool replace(Node& node, KorvanVfsPath* target, Error& error) {
    node.copied =
        check_replaceable(node.path, target, error.out()) && copy_over(node, target, error);
    if (node.copied && move_ && !on_trial_)
      remove_copied_sources(node);
    return node.copied;
  }

  bool copy_over(Node& node, KorvanVfsPath* target, Error& error) {
    StandIn stand_in(target);
    const bool was_on_trial = std::exchange(on_trial_, true);
    const bool made = copy_tree(node, stand_in.path(), error) != nullptr;
    on_trial_ = was_on_trial;

    if (!made)
      stand_in.reword(error);
    return made && !stopped() && stand_in.take_over(error.out());
  }

  void remove_copied_sources(const Node& node) {
    if (!node.copied)
      return;
    for (const Node& child : node.children)
      remove_copied_sources(child);
    remove_source(node);
  }

  // A folder that still holds what was skipped stays without a question.
  void remove_source(const Node& node) {
    _korvan_vfs_job_try(job_, [&](GError** error) {
      Error reason;
      if (!check_unchanged(node.path, node.stamp, reason.out()))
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
  // What ends the whole job.
  Error fatal_;
  RefList<KorvanVfsPath> new_files_;
};

} // namespace

void run_transfer(KorvanVfsJob* job, const std::vector<TransferPair>& pairs, bool move) {
  Transfer(job, move).run(pairs);
}
