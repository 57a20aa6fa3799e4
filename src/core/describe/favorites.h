#pragma once
// Favourites: texts "caption=target", newest first, at most 20, no two equal
// (compared without regard to case), and the menu items made from them.
//
// A new entry goes to the front. An older entry with the same target (without
// regard to case) is replaced by it, whatever its caption. Only then is the list
// cut to 20, so replacing a favourite never costs an unrelated one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace folio {

inline constexpr std::size_t kMaxFavorites = 20;

struct FavoriteParts {
  std::string caption;  // the text before the first "="
  std::string target;   // the text after it ("" without "=")
};

// Splits an entry at its first "=".
FavoriteParts SplitFavorite(std::string_view entry);

// The action of a favourite item: the menu's global action with the target put
// in (InsertIntoAction with append), or the target itself when the global action
// is "nil" (without regard to case).
std::string FavoriteAction(std::string_view globalAction, std::string_view target);

class FavoritesList {
 public:
  struct AddResult {
    bool added = false;                // false: the same entry stands in the list already
    std::vector<std::string> removed;  // entries that left: the replaced one, the oldest past 20
  };

  AddResult Add(std::string_view entry);

  // Removes the first entry that contains `target` (without regard to case);
  // returns it, or nothing when none does.
  std::optional<std::string> RemoveContaining(std::string_view target);

  const std::vector<std::string>& Entries() const { return entries_; }
  std::size_t Count() const { return entries_.size(); }

 private:
  std::vector<std::string> entries_;
};

// A change a viewer made to its favourites: an entry added, or the first entry
// containing a target removed.
struct FavoriteChange {
  bool add = true;
  std::string text;  // the entry added, or the target removed
};

// The list another viewer may have stored meanwhile (newest first) with `changes`
// made to it again in order: what is saved, so that neither viewer's additions
// are lost.
std::vector<std::string> ReplayFavorites(const std::vector<std::string>& stored,
                                         const std::vector<FavoriteChange>& changes);

// The value names under which favourite n is stored.
std::string FavoriteValueName(std::size_t n);

// What the store is to hold after saving `entries` when `storedNames` exist: every
// entry under "favorite_" + n, and the removal of the stored favourite values from
// the count on (up to "favorite_20", the last one read back), so a list that
// shrank leaves no old entries behind.
struct FavoritesWrite {
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> removals;
};
FavoritesWrite PlanFavoritesWrite(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& storedNames);

// The favourites among stored values (names compared without regard to case),
// newest first: "favorite_0" first, empty values left out.
std::vector<std::string> StoredFavoriteEntries(
    const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace folio
