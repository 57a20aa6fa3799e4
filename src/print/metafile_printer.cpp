/*
 * Records a paginated document into one QPicture per page and replays a page scaled into any box.
 * geometry_ is read again from the printer on each Record, Clear and orientation change, so the
 * pictures and the geometry used to paint them agree.
 */
#include "print/metafile_printer.h"

#include <QPageLayout>
#include <QPainter>

namespace folio {

TMetaFilePrinter::TMetaFilePrinter(QPrinter& printer)
    : printer_(printer), geometry_(PrinterPageOf(printer)) {}

bool TMetaFilePrinter::Record(const PrintedPages& document, const PageHeader& header,
                              const PageProgress& progress) {
  pages_.clear();
  geometry_ = PrinterPageOf(printer_);
  bool stop = false;
  // Progress is called with 0 before any page and with index + 1 before each page, so a handler
  // can stop before anything is recorded.
  if (progress) progress(0, stop);
  const int count = document.PageCount();
  for (int index = 0; index < count && !stop; ++index) {
    if (progress) progress(index + 1, stop);
    if (stop) break;
    QPicture picture;
    QPainter painter(&picture);
    document.DrawPage(painter, index, header, stop);
    // The painter is ended before the picture is moved into the vector, which completes its
    // recording.
    painter.end();
    pages_.push_back(std::move(picture));
  }
  return !stop;
}

void TMetaFilePrinter::Clear() {
  pages_.clear();
  geometry_ = PrinterPageOf(printer_);
}

bool TMetaFilePrinter::Landscape() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape;
}

void TMetaFilePrinter::SetLandscape(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  geometry_ = PrinterPageOf(printer_);
}

void PaintRecordedPage(QPainter& painter, const QRectF& box, const QPicture& page,
                       const PrinterPage& geometry) {
  // A zero paper size would divide by zero in the scale below, so nothing is drawn.
  if (geometry.paperWidth <= 0 || geometry.paperHeight <= 0) return;
  painter.save();
  painter.setClipRect(box);
  painter.translate(box.topLeft());
  // Scaling comes before the offset, so offsets stay in printer dots: paper 4960 dots wide in a
  // 496-pixel box scales by 0.1, and an offsetX of 200 dots lands at 20 pixels.
  painter.scale(box.width() / geometry.paperWidth, box.height() / geometry.paperHeight);
  painter.translate(geometry.offsetX, geometry.offsetY);
  painter.drawPicture(0, 0, page);
  painter.restore();
}

}  // namespace folio
