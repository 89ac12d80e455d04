#include "window-and-dialogs/renamer/name-claims.h"

bool NameClaims::add(const std::string& place, const GtkTreeIter& row, bool is_new_name) {
  Claim& claim = claims_[place];
  const bool was_contested = claim.contested();
  claim.rows.push_back(row);
  claim.new_names += is_new_name;
  new_name_count_ += is_new_name;

  if (claim.contested() && !was_contested) {
    ++contested_count_;
    for (size_t i = 0; i + 1 < claim.rows.size(); ++i)
      verdict_(claim.rows[i], true);
  }
  return claim.contested();
}

void NameClaims::remove(const std::string& place, const GtkTreeIter& row, bool is_new_name) {
  Claim& claim = claims_[place];
  const bool was_contested = claim.contested();
  std::erase_if(claim.rows,
                [&row](const GtkTreeIter& other) { return other.user_data == row.user_data; });
  claim.new_names -= is_new_name;
  new_name_count_ -= is_new_name;

  if (was_contested && !claim.contested()) {
    --contested_count_;
    for (const GtkTreeIter& rival : claim.rows)
      verdict_(rival, false);
  }
}

void NameClaims::clear() {
  // Clearing an empty table would still wipe all its buckets, once for every row that is removed.
  if (!claims_.empty())
    claims_.clear();
  contested_count_ = 0;
  new_name_count_ = 0;
}
