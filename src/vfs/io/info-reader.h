// InfoReader: makes the records of local files. One reader serves a whole listing.
#pragma once

#include "vfs/info/korvan-vfs-info.h"

#include <fcntl.h>

class InfoReader {
public:
  // For absolute file names.
  explicit InfoReader(bool quick) : quick_(quick) {}
  // For the names within an open folder, which spares the kernel the way there.
  InfoReader(bool quick, int folder, std::string folder_name)
      : quick_(quick), folder_(folder), folder_name_(std::move(folder_name)) {}

  Ref<KorvanVfsInfo> read(KorvanVfsPath* path, const char* name, GError** error);

private:
  bool read_status(KorvanVfsInfo& info, const char* name) const;
  void read_access(KorvanVfsInfo& info, const char* name) const;
  void read_regular_file(KorvanVfsInfo& info, const char* name);
  bool permits(const KorvanVfsInfo& info, const char* name, mode_t bits, int access) const;
  bool is_program_type(KorvanVfsMimeInfo* type);

  bool quick_;
  int folder_ = AT_FDCWD;
  std::string folder_name_;
  std::unordered_map<Ref<KorvanVfsMimeInfo>, bool, ByIdentity, ByIdentity> program_types_;
};

// Whether a file of that name is hidden.
bool is_hidden_name(std::string_view name);
