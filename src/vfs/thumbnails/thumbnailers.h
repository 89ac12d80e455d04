// Thumbnailers: which command makes the thumbnails of which MIME type.
#pragma once

#include "vfs/mime/korvan-vfs-mime-info.h"
#include "widgets/pixbuf/vyo-gdk-pixbuf.h"

// Filled when it is made, and only read afterwards.
class Thumbnailers {
public:
  Thumbnailers();

  bool knows(const KorvanVfsMimeInfo* type) const;

  // Waits for the command. False when there is none, or it fails.
  bool run(const KorvanVfsMimeInfo* type, const std::string& input, const std::string& output,
           PixelSize box) const;

private:
  void add(std::string_view types, const std::string& command);
  void add_known_programs();
  void add_fonts();
  void add_image_formats();
  void add_desktop_entry(const char* resource);

  TextMap<std::string> commands_;
};
