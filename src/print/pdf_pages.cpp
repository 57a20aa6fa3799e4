#include "print/pdf_pages.h"

#include <QFile>
#include <QMarginsF>
#include <QPainter>
#include <QPdfDocument>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/print/pdf_page_overlay.h"
#include "print/page_number.h"

namespace folio {
namespace {

// The page number's font on paper: 8 pt given as whole page units (as the page
// header's font), Helvetica, whose figures are as wide as Arial's (0.556 em) and
// whose ascent is taken as Arial's.
constexpr double kPageNumberPixels = 11.0;  // lround(8 pt * 96 / 72)
constexpr double kFigureWidthEm = 0.556;
constexpr double kAscentEm = 0.905;

QString Number(double value) { return QString::number(value, 'f', 2); }

// PDF content drawing page number `number` where the page header draws it on a
// sheet of `sheetHeight` points laid out for `page` at `printScale`.
std::string PageNumberContent(int number, const PrinterPage& page, double printScale, double sheetHeight) {
  const double unitsPerInch = LayoutDotsPerInch() * printScale;
  const double pointsPerUnit = 72.0 / unitsPerInch;
  const QString text = QString::number(number);
  const double width = kFigureWidthEm * kPageNumberPixels * text.size();
  const double pageWidth = double(page.printableWidth) / page.dpiX * unitsPerInch;
  const QPointF topRight = PageNumberPoint(pageWidth, width, printScale);
  const double left = double(page.offsetX) / page.dpiX * 72.0 + (topRight.x() - width) * pointsPerUnit;
  const double baseline = double(page.offsetY) / page.dpiY * 72.0 +
                          (topRight.y() + kAscentEm * kPageNumberPixels) * pointsPerUnit;
  return QStringLiteral("BT /%1 %2 Tf 0 g %3 %4 Td (%5) Tj ET\n")
      .arg(QString::fromLatin1(kOverlayFontResource.data(), int(kOverlayFontResource.size())),
           Number(kPageNumberPixels * pointsPerUnit), Number(left), Number(sheetHeight - baseline), text)
      .toStdString();
}

}  // namespace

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

PrintOutcome PrintEnginePages(QPrinter& printer, const PdfPages& pages, int from, int to, bool pageNumbers,
                              const PageProgress& progress) {
  const double printScale = pages.PrintScale();
  PageHeader header;
  if (pageNumbers) {
    header = [printScale](QPainter& painter, int pageNumber, double width, double /*height*/,
                          bool& /*stop*/) { DrawPageNumber(painter, pageNumber, width, printScale); };
  }
  const PrinterPage& geometry = pages.Geometry();
  const QString file = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty() || geometry.dpiX <= 0 ||
      geometry.dpiY <= 0)
    return PrintPages(printer, pages, from, to, header, progress);
  const int first = std::max(1, from);
  const int last = std::min(to, pages.PageCount());
  if (first > last) return PrintOutcome::NothingToPrint;
  std::vector<PdfPageOverlay> chosen;
  bool stop = false;
  for (int page = first; page <= last; ++page) {
    if (progress) progress(page, stop);
    if (stop) return PrintOutcome::Cancelled;
    chosen.push_back(PdfPageOverlay{
        page - 1, pageNumbers
                      ? PageNumberContent(page, geometry, printScale, pages.PagePointSize(page - 1).height())
                      : std::string()});
  }
  const QByteArray& bytes = pages.Bytes();
  const std::optional<std::string> edited =
      KeepPagesWithOverlays(std::string_view(bytes.constData(), std::size_t(bytes.size())), chosen);
  // A PDF this cannot edit is still printed, as pictures.
  if (!edited) return PrintPages(printer, pages, from, to, header, {});
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return PrintOutcome::PrinterFailed;
  const auto written = out.write(edited->data(), qint64(edited->size()));
  return written == qint64(edited->size()) && out.flush() ? PrintOutcome::Printed
                                                          : PrintOutcome::PrinterFailed;
}

}  // namespace folio
