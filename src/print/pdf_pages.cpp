#include "print/pdf_pages.h"

#include <QMarginsF>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <cmath>

namespace folio {

QPageLayout EnginePageLayout(const QPrinter& printer) {
  const QPageLayout printerLayout = printer.pageLayout();
  const QMarginsF edge = printerLayout.margins(QPageLayout::Millimeter);
  const QMarginsF margins(edge.left() + kContentMarginMm, edge.top() + kContentMarginMm,
                          edge.right() + kContentMarginMm, edge.bottom() + kContentMarginMm);
  return QPageLayout(printerLayout.pageSize(), printerLayout.orientation(), margins, QPageLayout::Millimeter);
}

PdfPages::PdfPages(const QByteArray& pdf, const PrinterPage& page, double printScale)
    : bytes_(pdf),
      document_(std::make_unique<QPdfDocument>()),
      page_(page),
      printScale_(printScale > 0 ? printScale : 1.0) {
  if (bytes_.isEmpty()) return;
  buffer_.setData(bytes_);
  buffer_.open(QIODevice::ReadOnly);
  // A buffer is read at once: the document is ready (or failed) on return.
  document_->load(&buffer_);
}

PdfPages::~PdfPages() {
  // The document reads from the buffer until it is closed.
  document_->close();
}

bool PdfPages::Loaded() const {
  return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

int PdfPages::PageCount() const { return Loaded() ? document_->pageCount() : 0; }

QSizeF PdfPages::PagePointSize(int index) const { return document_->pagePointSize(index); }

QString PdfPages::PageText(int index) const { return document_->getAllText(index).text(); }

QImage PdfPages::RenderPage(int index, const QSize& size) const {
  QImage page(size, QImage::Format_RGB32);
  page.fill(Qt::white);
  const QImage drawn = document_->render(index, size);
  QPainter painter(&page);
  painter.drawImage(0, 0, drawn);
  return page;
}

void PdfPages::DrawPage(QPainter& painter, int index, const PageHeader& header, bool& stop) const {
  if (index < 0 || index >= PageCount()) return;
  painter.save();
  if (contentDrawn_ && page_.dpiX > 0 && page_.dpiY > 0) {
    const QSizeF points = PagePointSize(index);
    const double dpi = std::min<double>({double(page_.dpiX), double(page_.dpiY), kMaxRenderDpi});
    const QSize pixels(static_cast<int>(std::lround(points.width() / 72.0 * dpi)),
                       static_cast<int>(std::lround(points.height() / 72.0 * dpi)));
    // The PDF's page is the whole sheet: its corner lies outside the printable area.
    const QRectF sheet(-page_.offsetX, -page_.offsetY, points.width() / 72.0 * page_.dpiX,
                       points.height() / 72.0 * page_.dpiY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(sheet, RenderPage(index, pixels));
  }
  if (header && page_.dpiX > 0 && page_.dpiY > 0) {
    // The header's units are those of the light layout's pages at this print scale.
    const double unitsPerInch = LayoutDotsPerInch() * printScale_;
    painter.scale(page_.dpiX / unitsPerInch, page_.dpiY / unitsPerInch);
    header(painter, index + 1, double(page_.printableWidth) / page_.dpiX * unitsPerInch,
           double(page_.printableHeight) / page_.dpiY * unitsPerInch, stop);
  }
  painter.restore();
}

}  // namespace folio
