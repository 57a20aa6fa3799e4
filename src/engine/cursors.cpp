#include "engine/cursors.h"

#include <QPainter>
#include <QPixmap>
#include <array>

#include "core/describe/cursor_names.h"

namespace folio {
namespace {

enum class Lens { Plain, Plus, Minus };

// A 32 x 32 magnifier: a ring with a handle, optionally a plus or minus inside.
QCursor Magnifier(Lens lens) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 4));
  painter.drawEllipse(QRectF(3, 3, 17, 17));
  painter.drawLine(QPointF(18, 18), QPointF(28, 28));
  painter.setPen(QPen(Qt::black, 2));
  painter.drawEllipse(QRectF(3, 3, 17, 17));
  painter.setPen(QPen(Qt::black, 3));
  painter.drawLine(QPointF(18, 18), QPointF(28, 28));
  painter.setPen(QPen(Qt::black, 2));
  if (lens != Lens::Plain) painter.drawLine(QPointF(7.5, 11.5), QPointF(15.5, 11.5));
  if (lens == Lens::Plus) painter.drawLine(QPointF(11.5, 7.5), QPointF(11.5, 15.5));
  painter.end();
  return QCursor(pixmap, 11, 11);
}

struct OwnCursors {
  std::array<QCursor, 5> cursors;
};

const OwnCursors& Own() {
  static const OwnCursors own{{Magnifier(Lens::Plain), Magnifier(Lens::Plus), Magnifier(Lens::Minus),
                               QCursor(Qt::OpenHandCursor), QCursor(Qt::ClosedHandCursor)}};
  return own;
}

}  // namespace

void RegisterEngineCursors() { Own(); }

QCursor CursorForNumber(int number) {
  if (number >= kCursorZoom && number <= kCursorHandClosed) {
    return Own().cursors[static_cast<std::size_t>(number - kCursorZoom)];
  }
  switch (number) {
    case -3:
      return Qt::CrossCursor;
    case -4:
      return Qt::IBeamCursor;
    case -6:
      return Qt::SizeBDiagCursor;
    case -7:
      return Qt::SizeVerCursor;
    case -8:
      return Qt::SizeFDiagCursor;
    case -9:
      return Qt::SizeHorCursor;
    case -10:
      return Qt::UpArrowCursor;
    case -11:
      return Qt::WaitCursor;
    case -12:
      return Qt::DragMoveCursor;
    case -13:
      return Qt::ForbiddenCursor;
    case -14:
      return Qt::SplitHCursor;
    case -15:
      return Qt::SplitVCursor;
    case -16:
      return Qt::DragCopyCursor;
    case -17:
      return Qt::BusyCursor;
    case -18:
      return Qt::ForbiddenCursor;
    case -19:
      return Qt::BusyCursor;
    case -20:
      return Qt::WhatsThisCursor;
    case -21:
      return Qt::PointingHandCursor;
    case -22:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace folio
