/*
 * Keeps the favourites list and maps it to and from stored values. FavoritesList::Add and
 * RemoveContaining change the list in memory. ReplayFavorites rebuilds a list from stored entries
 * through Add and then applies a viewer's changes through the same two methods.
 * StoredFavoriteEntries reads entries back from name/value pairs, and PlanFavoritesWrite turns a
 * list into values to write and stored names to delete, both using the names FavoriteValueName
 * makes.
 */
#include "core/describe/favorites.h"

#include <algorithm>

#include "core/base/cp1251.h"
#include "core/base/strings.h"

namespace folio {

// Only the first "=" splits, so "Help=a=b" gives caption "Help" and target "a=b". An entry without
// "=" is all caption with an empty target.
FavoriteParts SplitFavorite(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos) return {std::string(entry), {}};
  return {std::string(entry.substr(0, equals)), std::string(entry.substr(equals + 1))};
}

std::string FavoriteAction(std::string_view globalAction, std::string_view target) {
  if (EqualNoCaseCp1251(globalAction, "nil")) return std::string(target);
  return InsertIntoAction(globalAction, target, true);
}

FavoritesList::AddResult FavoritesList::Add(std::string_view entry) {
  AddResult result;
  for (const std::string& existing : entries_) {
    // An equal entry (case ignored) stops here before anything moves, so added stays false and
    // removed stays empty.
    if (EqualNoCaseCp1251(existing, entry)) return result;
  }
  const std::string target = SplitFavorite(entry).target;
  std::vector<std::string> kept;
  kept.reserve(entries_.size() + 1);
  kept.emplace_back(entry);
  for (std::string& existing : entries_) {
    // Every older entry with the same target leaves, not just the first. Entries without "=" all
    // share the empty target and so replace one another.
    if (EqualNoCaseCp1251(SplitFavorite(existing).target, target)) {
      result.removed.push_back(std::move(existing));
    } else {
      kept.push_back(std::move(existing));
    }
  }
  while (kept.size() > kMaxFavorites) {
    result.removed.push_back(std::move(kept.back()));
    kept.pop_back();
  }
  entries_ = std::move(kept);
  result.added = true;
  return result;
}

std::optional<std::string> FavoritesList::RemoveContaining(std::string_view target) {
  const std::string lowerTarget = LowerCp1251(target);
  // Matches a substring of the whole lower-cased entry, caption included. Only the first such
  // entry is removed.
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&lowerTarget](const std::string& entry) {
    return LowerCp1251(entry).find(lowerTarget) != std::string::npos;
  });
  if (it == entries_.end()) return std::nullopt;
  std::string removed = std::move(*it);
  entries_.erase(it);
  return removed;
}

std::string FavoriteValueName(std::size_t n) { return "favorite_" + std::to_string(n); }

FavoritesWrite PlanFavoritesWrite(const std::vector<std::string>& entries,
                                  const std::vector<std::string>& storedNames) {
  FavoritesWrite write;
  for (std::size_t n = 0; n < entries.size(); ++n)
    write.values.emplace_back(FavoriteValueName(n), entries[n]);
  // Names from the entry count up to favorite_20 are checked against those stored. With 3 entries
  // and favorite_0 to favorite_5 stored, favorite_0 to favorite_2 are written and favorite_3 to
  // favorite_5 removed.
  for (std::size_t n = entries.size(); n <= kMaxFavorites; ++n) {
    const std::string name = FavoriteValueName(n);
    const bool stored =
        std::any_of(storedNames.begin(), storedNames.end(),
                    [&name](const std::string& existing) { return EqualNoCaseCp1251(existing, name); });
    if (stored) write.removals.push_back(name);
  }
  return write;
}

std::vector<std::string> ReplayFavorites(const std::vector<std::string>& stored,
                                         const std::vector<FavoriteChange>& changes) {
  FavoritesList list;
  // Oldest first, as a viewer reads them: the newest ends at the front.
  for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry) list.Add(*entry);
  for (const FavoriteChange& change : changes) {
    if (change.add) {
      list.Add(change.text);
    } else {
      list.RemoveContaining(change.text);
    }
  }
  return list.Entries();
}

std::vector<std::string> StoredFavoriteEntries(
    const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::string> entries;
  for (std::size_t n = 0; n <= kMaxFavorites; ++n) {
    const std::string name = FavoriteValueName(n);
    for (const auto& [stored, value] : values) {
      // A name whose value is empty is passed over, so with favorite_1 empty, favorite_2 becomes
      // the second entry.
      if (EqualNoCaseCp1251(stored, name) && !value.empty()) {
        entries.push_back(value);
        break;
      }
    }
  }
  return entries;
}

}  // namespace folio
