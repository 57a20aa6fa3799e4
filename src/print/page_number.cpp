#include "print/page_number.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace folio {
namespace {

// Arial 8 pt in page units. The size is given in pixels (page units) so the
// printer does not measure the points again at its own resolution: the painter
// already scales page units to dots.
QFont PageNumberFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(static_cast<int>(std::lround(8.0 * 96.0 / 72.0)));
  return font;
}

}  // namespace

QPointF PageNumberPoint(double pageWidth, double textWidth, double printScale) {
  return QPointF(pageWidth - 5 - std::lround(textWidth * printScale), std::lround(30 * printScale) + 10);
}

void DrawPageNumber(QPainter& painter, int pageNumber, double pageWidth, double printScale) {
  const QString text = QString::number(pageNumber);
  const QFont font = PageNumberFont();
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  const QPointF point = PageNumberPoint(pageWidth, width, printScale);
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.drawText(QPointF(point.x() - width, point.y() + metrics.ascent()), text);
  painter.restore();
}

}  // namespace folio
