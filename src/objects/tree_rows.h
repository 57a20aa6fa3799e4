#pragma once
// Row arithmetic shared by the contents tree and the checked tree.

#include <QTreeWidgetItem>

namespace folio {

// The outermost collapsed ancestor of an item (the row it is folded into), or
// nullptr when every ancestor is expanded and the item's own row is shown.
inline QTreeWidgetItem* FoldedInto(QTreeWidgetItem* item) {
  QTreeWidgetItem* folded = nullptr;
  for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent()) {
    if (!up->isExpanded()) folded = up;
  }
  return folded;
}

}  // namespace folio
