#pragma once
// Where the items of a pop-up menu stand: the fixed items, then the favourites,
// newest first, at most 20, then the last items; and which history entries a
// history menu lists.

#include <optional>
#include <string>
#include <vector>

namespace folio {

inline constexpr int kMaxFavoriteItems = 20;

// A new favourite goes just below the fixed items.
inline int FavoriteInsertIndex(int fixedCount) { return fixedCount; }

// When a menu holds more favourites than it may, the index of the oldest one (the
// item just above the last items); nothing otherwise.
std::optional<int> OverflowFavoriteIndex(int itemCount, int fixedCount, int lastCount);

// The three kinds of history menu.
enum class HistoryMenuKind { Back, Prev, Full };

// The history entries a menu of that kind lists, in menu order, for a history of
// `count` entries (0 the newest) standing at `position`:
// - Back: the entries older than the current one, position + 1 to count - 1;
// - Prev: those newer (left by going back), position - 1 down to 0;
// both step menus list the nearest entry first.
// - Full: every entry, 0 to count - 1 (contents trees only: `pageView` gives none).
std::vector<int> HistoryMenuEntries(HistoryMenuKind kind, int position, int count, bool pageView);

}  // namespace folio
