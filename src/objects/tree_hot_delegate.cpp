/*
 * Paints the row under the pointer underlined in HotColor, and shows a cut-short caption whole as
 * its tool-tip. helpEvent calls initStyleOption first, so the text is measured in the font
 * actually painted.
 */
#include "objects/tree_hot_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace folio {

void TreeHotDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (!option->state.testFlag(QStyle::State_MouseOver)) return;
  option->font.setUnderline(true);
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    option->palette.setColor(group, QPalette::Text, HotColor());
    // HighlightedText is set too, so a selected row under the pointer stays red instead of taking
    // the selection's text colour.
    option->palette.setColor(group, QPalette::HighlightedText, HotColor());
  }
}

bool TreeHotDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  const QStyle* style = view->style();
  const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view);
  // The style keeps a small margin on both sides of the text.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const QString caption = row.text;
  // Example: with a margin of 3, a caption 130 pixels wide needs 136, so a 134-pixel text area
  // shows the tool-tip.
  if (!caption.isEmpty() && row.fontMetrics.horizontalAdvance(caption) + 2 * margin > textArea.width()) {
    QToolTip::showText(event->globalPos(), caption, view->viewport(), view->visualRect(index));
    event->setAccepted(true);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace folio
