#pragma once
// Set-up and row arithmetic shared by the contents tree and the checked tree.

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace folio {

// What both trees are: one column without a header, one selected row at a time
// that the reader cannot edit, chapters opened by the trees themselves (not by
// a double click), rows of one height, and the row under the pointer tracked.
inline void SetUpChapterTree(QTreeWidget& tree) {
  tree.setColumnCount(1);
  tree.setHeaderHidden(true);
  tree.setSelectionMode(QAbstractItemView::SingleSelection);
  tree.setSelectionBehavior(QAbstractItemView::SelectRows);
  tree.setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree.setExpandsOnDoubleClick(false);
  tree.setUniformRowHeights(true);
  tree.setMouseTracking(true);
  tree.viewport()->setAttribute(Qt::WA_Hover, true);
}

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
