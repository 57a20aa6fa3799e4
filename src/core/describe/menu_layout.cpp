#include "core/describe/menu_layout.h"

#include <algorithm>

namespace folio {

std::optional<int> OverflowFavoriteIndex(int itemCount, int fixedCount, int lastCount) {
  if (itemCount <= fixedCount + lastCount + kMaxFavoriteItems) return std::nullopt;
  return itemCount - lastCount - 1;
}

std::vector<int> HistoryMenuEntries(HistoryMenuKind kind, int position, int count, bool pageView) {
  std::vector<int> entries;
  switch (kind) {
    case HistoryMenuKind::Back:
      for (int n = std::max(position + 1, 0); n < count; ++n) entries.push_back(n);
      break;
    case HistoryMenuKind::Prev:
      // Nearest first, as the back menu: the entry just newer than the current one
      // heads the list, the newest ends it.
      for (int n = std::min(position, count) - 1; n >= 0; --n) entries.push_back(n);
      break;
    case HistoryMenuKind::Full:
      if (!pageView) {
        for (int n = 0; n < count; ++n) entries.push_back(n);
      }
      break;
  }
  return entries;
}

}  // namespace folio
