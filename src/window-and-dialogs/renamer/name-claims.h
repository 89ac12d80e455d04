// NameClaims: which rows of the bulk renamer would end up with the same name in the same folder.
#pragma once

#include "base/text.h"
#include "widgets/kit/toolkit.h"

#include <functional>

class NameClaims {
public:
  // Tells a row whether it is in conflict now. It may hear the same twice.
  using Verdict = std::function<void(const GtkTreeIter& row, bool conflict)>;

  explicit NameClaims(Verdict verdict) : verdict_(std::move(verdict)) {}

  // Whether the row is in conflict; the verdicts go to its rivals. `place` joins folder and name.
  // Rows that all keep their name are no rivals, since launchers may well share one.
  bool add(const std::string& place, const GtkTreeIter& row, bool is_new_name);
  void remove(const std::string& place, const GtkTreeIter& row, bool is_new_name);
  void clear();

  bool has_conflicts() const { return contested_count_ > 0; }
  bool has_new_names() const { return new_name_count_ > 0; }

private:
  struct Claim {
    bool contested() const { return rows.size() > 1 && new_names > 0; }

    std::vector<GtkTreeIter> rows;
    int new_names = 0;
  };

  void free_outdated_claim();

  Verdict verdict_;
  TextMap<Claim> claims_;
  // Freeing a large table at once would keep a key waiting, so each new claim frees an old one.
  std::vector<TextMap<Claim>> outdated_;
  int contested_count_ = 0;
  int new_name_count_ = 0;
};
