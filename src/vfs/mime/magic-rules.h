// MagicRules: the content of a MIME folder's "magic" file, which recognises data by its first
// bytes.
#pragma once

#include "vfs/mime/korvan-vfs-mime-provider.h"

class MagicRules {
public:
  // A matchlet is followed by its children, which have the next greater indent.
  struct Matchlet {
    guint32 indent = 0;
    guint32 offset = 0;
    guint32 range = 1;
    std::string value;
    std::string mask;
  };

  struct Match {
    guint32 priority = 0;
    std::string type;
    std::vector<Matchlet> matchlets;
  };

  // Damaged sections are left out.
  explicit MagicRules(std::string_view file);

  KorvanVfsMimeProvider::MagicMatch lookup(std::string_view data,
                                           const KorvanVfsMimeProvider::TypeFilter& wanted) const;
  size_t max_extent() const;

private:
  // By falling priority.
  std::vector<Match> matches_;
};
