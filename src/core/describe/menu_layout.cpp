#include "core/describe/menu_layout.h"

#include <algorithm>

namespace folio {

std::optional<int> OverflowFavoriteIndex(int itemCount, int fixedCount, int lastCount) {
  if (itemCount <= fixedCount + lastCount + kMaxFavoriteItems) return std::nullopt;
  return itemCount - lastCount - 1;
}

std::vector<int> HistoryMenuEntries(HistoryMenuKind kind, int position, int count, bool pageView) {
  int first = 0;
  int last = -1;
  switch (kind) {
    case HistoryMenuKind::Back:
      first = position + 1;
      last = count - 1;
      break;
    case HistoryMenuKind::Prev:
      first = 0;
      last = std::min(position, count) - 1;
      break;
    case HistoryMenuKind::Full:
      if (!pageView) last = count - 1;
      break;
  }
  first = std::max(first, 0);
  std::vector<int> entries;
  for (int n = first; n <= last; ++n) entries.push_back(n);
  return entries;
}

}  // namespace folio
