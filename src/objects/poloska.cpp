#include "objects/poloska.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/qt_text.h"

namespace folio {
namespace {

QRect ToQRect(const Rect& rect) { return QRect(rect.x, rect.y, rect.width, rect.height); }

}  // namespace

TPoloska::TPoloska(QWidget* parent) : QWidget(parent) {
  resize(150, 20);
  LayoutBar(width(), height());
}

void TPoloska::LayoutBar(int width, int height) {
  layout_ = folio::LayoutBar(width, height, value_, maximum, margin, separatorHeight);
}

void TPoloska::RelayoutBar() {
  LayoutBar(width(), height());
  update();
}

QString TPoloska::ValueText() const {
  // The manuals are Russian: their numbers take the decimal comma, whatever the
  // machine's own locale says.
  return QString::fromStdString(FormatBarValue(value_, kManualDecimalSeparator));
}

void TPoloska::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutBar(event->size().width(), event->size().height());
}

void TPoloska::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), background);
  const QRect bar = ToQRect(layout_.bar);
  if (value_ != 0 && bar.width() > 0 && bar.height() > 0) painter.fillRect(bar, barColour);
  painter.fillRect(ToQRect(layout_.separator), separatorColour);
  const QRect text = ToQRect(layout_.text);
  const BarFonts& shared = fonts != nullptr ? *fonts : ownFonts_;
  painter.setFont(shared.caption);
  painter.setPen(shared.captionColour);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(caption));
  painter.setFont(shared.number);
  painter.setPen(shared.numberColour);
  painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, ValueText());
}

}  // namespace folio
