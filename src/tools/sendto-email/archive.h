// Packs files into a ZIP archive in a temporary folder, which stays for the mail reader.
#pragma once

#include "vfs/info/korvan-vfs-info.h"

struct Archive {
  // Absent after a cancel, and after a failure, which the user has been told about.
  OptionalText path = {};
  bool failed = false;
};

Archive compress_files(ListView<KorvanVfsInfo> files);
