// FolderPair: a folder of sources and the folder that they are copied into, held open while what is
// in it is copied or moved.
//
// Each entry is reached by its name there rather than along its whole path, and each subfolder is
// opened there in turn, never through a link. Once they are held, another program that moves
// either folder or puts a link or another folder in its place leads nothing elsewhere: what is read
// is what was found, what is made lies in the tree that the job made, and a move removes a source
// only from the folder that it read it from.
#pragma once

#include "base/kit.h"
#include "vfs/io/korvan-vfs-io-ops.h"
#include "vfs/jobs/source-tree.h"

#include <fcntl.h>

#include <string>

// Where an object is reached: by its name within a folder that is held, or by its whole file.
struct EntryPlace {
  int folder = AT_FDCWD;
  std::string name;

  bool look_at(struct stat& status) const;
};

class FolderPair {
public:
  // Within the folders of `outer` where it holds theirs, else by their paths. The source must be
  // the folder that was found.
  FolderPair(const SourceNode& source, KorvanVfsPath* target, bool target_made,
             const FolderPair* outer, bool move);
  FolderPair(const FolderPair&) = delete;
  FolderPair& operator=(const FolderPair&) = delete;

  // Fails, naming the folder, if it could not be held: descriptors may have run out.
  bool check_held(GError** error) const;
  // Fails, naming both, if this process could not now hold the folders of a tree of that many
  // levels, and what a copy holds at its bottom: a tree too deep fails before anything of it is
  // copied or removed.
  static bool check_room(size_t levels, KorvanVfsPath* source, KorvanVfsPath* target, bool move,
                         GError** error);
  // After a failure, which may be of a folder that is gone or made anew: both are reached again by
  // their names.
  void reopen();

  int source() const { return source_fd_.get(); }
  int target() const { return target_fd_.get(); }
  // Of a file or folder whose source and target lie directly in these folders.
  void lend(KorvanVfsPath* source, KorvanVfsPath* target, CopyDetails& details) const;

  // Of a path that lies directly in the source folder, or anywhere else by its file.
  static EntryPlace source_place(const FolderPair* folders, KorvanVfsPath* source);
  static EntryPlace target_place(const FolderPair* folders, KorvanVfsPath* target);

private:
  int source_within(KorvanVfsPath* source) const;
  int target_within(KorvanVfsPath* target) const;
  void open();

  Ref<KorvanVfsPath> source_;
  SourceNode::Identity identity_;
  Ref<KorvanVfsPath> target_;
  // Of a target in the trash: the file that it stands for, found from the outer folder's.
  Ref<KorvanVfsPath> target_file_;
  bool target_made_;
  const FolderPair* outer_;
  bool move_;
  Descriptor source_fd_;
  Descriptor target_fd_;
  // Why they are not held: an errno of the source or the target, or that the source is another.
  int source_code_ = 0;
  int target_code_ = 0;
};
