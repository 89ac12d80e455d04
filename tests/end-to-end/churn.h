// Another process that keeps creating, renaming and deleting files in the home.
#pragma once

#include "base/text.h"

#include <sys/types.h>

#include <array>

// Folders of the home that come back whenever they have gone.
inline constexpr std::array churned_folders{
    "work", "work/drafts", "work/drafts/old", "pictures", "Desktop", "Templates", "crowd"};

// Everything in the home but hidden files, as absolute paths. Follows no link.
Strings files_in_home();

class Churn {
public:
  explicit Churn(unsigned seed);
  Churn(const Churn&) = delete;
  Churn& operator=(const Churn&) = delete;
  ~Churn();

  int changes_made() const;

private:
  pid_t pid_;
};
