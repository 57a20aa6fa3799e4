#pragma once
// Paints the rows of a contents tree: the row under the pointer (the hot row)
// shows its caption in the hot font, the row's font underlined and red. A row
// whose caption is cut short shows the whole caption as its tool-tip.

#include <QStyledItemDelegate>

namespace folio {

class TreeHotDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The colour of the hot font.
  static QColor HotColor() { return QColor(255, 0, 0); }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace folio
