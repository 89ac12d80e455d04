/*
 * Groups rows by the place they claim and keeps running totals, so that asking for conflicts or
 * new names needs no search.
 */
#include "window-and-dialogs/renamer/name-claims.h"

#include <utility>

bool NameClaims::add(const std::string& place, const GtkTreeIter& row, bool is_new_name) {
  free_outdated_claim();
  Claim& claim = claims_[place];
  const bool was_contested = claim.contested();
  claim.rows.push_back(row);
  claim.new_names += is_new_name;
  new_name_count_ += is_new_name;

  if (claim.contested() && !was_contested) {
    ++contested_count_;
    // The newcomer is last in the list and learns its verdict from the return value.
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

  // If two rows keep a name and a third takes it, all are in conflict; once the third leaves,
  // new_names is 0 and both others are cleared.
  if (was_contested && !claim.contested()) {
    --contested_count_;
    for (const GtkTreeIter& rival : claim.rows)
      verdict_(rival, false);
  }
}

void NameClaims::clear() {
  if (!claims_.empty())
    outdated_.push_back(std::exchange(claims_, {}));
  contested_count_ = 0;
  new_name_count_ = 0;
}

void NameClaims::free_outdated_claim() {
  if (outdated_.empty())
    return;
  // Tables enter non-empty and leave once emptied, so there is a first claim to erase.
  TextMap<Claim>& table = outdated_.back();
  table.erase(table.begin());
  if (table.empty())
    outdated_.pop_back();
}
