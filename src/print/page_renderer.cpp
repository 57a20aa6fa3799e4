#include "print/page_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

#include "core/print/page_breaks.h"

namespace folio {
namespace {

QSizeF ImageSize(const QVariant& value) {
  if (value.canConvert<QImage>()) {
    const QImage image = value.value<QImage>();
    if (!image.isNull()) return image.size();
  }
  if (value.canConvert<QPixmap>()) {
    const QPixmap pixmap = value.value<QPixmap>();
    if (!pixmap.isNull()) return pixmap.size();
  }
  return {};
}

// The copy gets the pictures of the source (a copy does not share the source's
// loaded resources), and a picture wider or taller than the content area of a
// page, with no size of its own, shrinks to fit it, keeping its proportions, so
// a page made of one large picture prints whole.
void TakePictures(const QTextDocument& source, QTextDocument& copy, const QSizeF& content) {
  for (QTextBlock block = copy.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QUrl name(format.name());
      const QVariant picture = source.resource(QTextDocument::ImageResource, name);
      if (!picture.isValid()) continue;
      copy.addResource(QTextDocument::ImageResource, name, picture);
      const QSizeF natural = ImageSize(picture);
      if (natural.isEmpty() || format.width() > 0 || format.height() > 0) continue;
      const double factor =
          std::min({1.0, content.width() / natural.width(), content.height() / natural.height()});
      if (factor >= 1.0 || factor <= 0) continue;
      format.setWidth(natural.width() * factor);
      format.setHeight(natural.height() * factor);
      QTextCursor cursor(&copy);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

// What a page break must not cut: every line of text (in table cells too) and
// every table row, the row with its cells' padding and borders. Forced breaks
// come from blocks that ask for a page break before or after themselves.
void CollectKeptPieces(const QTextDocument& document, std::vector<KeptWhole>& pieces,
                       std::vector<double>& forced) {
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QRectF rect = layout->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    if (lines) {
      for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine line = lines->lineAt(i);
        const double top = rect.top() + line.y();
        pieces.push_back({top, top + line.height()});
      }
    }
    const auto policy = block.blockFormat().pageBreakPolicy();
    if (policy & QTextFormat::PageBreak_AlwaysBefore) forced.push_back(rect.top());
    if (policy & QTextFormat::PageBreak_AlwaysAfter) forced.push_back(rect.bottom());
  }
  std::vector<QTextFrame*> frames{document.rootFrame()};
  while (!frames.empty()) {
    QTextFrame* frame = frames.back();
    frames.pop_back();
    for (QTextFrame* child : frame->childFrames()) frames.push_back(child);
    const auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    const QTextTableFormat format = table->format();
    const double edge = format.cellPadding() + format.border() + format.cellSpacing();
    for (int row = 0; row < table->rows(); ++row) {
      double top = 0, bottom = 0;
      bool any = false;
      for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        if (!cell.isValid() || cell.row() != row || cell.column() != column) continue;
        const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
        const QRectF last = layout->blockBoundingRect(cell.lastCursorPosition().block());
        top = any ? std::min(top, first.top()) : first.top();
        bottom = any ? std::max(bottom, last.bottom()) : last.bottom();
        any = true;
      }
      if (any) pieces.push_back({top - edge, bottom + edge});
    }
  }
}

}  // namespace

// The document's own units per inch: the resolution its fonts and pictures are
// measured at when no paint device is set.
double LayoutDotsPerInch() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const double dpi = screen->logicalDotsPerInchY();
    if (dpi > 0) return dpi;
  }
  return 96.0;
}

PrinterPage PrinterPageOf(const QPrinter& printer) {
  PrinterPage page;
  const int resolution = printer.resolution();
  page.dpiX = resolution;
  page.dpiY = resolution;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
  page.paperWidth = static_cast<int>(paper.width());
  page.paperHeight = static_cast<int>(paper.height());
  page.offsetX = static_cast<int>(printable.x() - paper.x());
  page.offsetY = static_cast<int>(printable.y() - paper.y());
  page.printableWidth = static_cast<int>(printable.width());
  page.printableHeight = static_cast<int>(printable.height());
  return page;
}

PagedDocument::PagedDocument(const QTextDocument& source, QObject* resourceOwner, const PrinterPage& page,
                             double printScale)
    : document_(source.clone(resourceOwner)), page_(page), printScale_(printScale > 0 ? printScale : 1.0) {
  // The copy belongs to us, not to the resource owner.
  document_->setParent(nullptr);
  unitsPerInch_ = LayoutDotsPerInch() * printScale_;
  const double widthInches = page_.dpiX > 0 ? double(page_.printableWidth) / page_.dpiX : 0.0;
  const double heightInches = page_.dpiY > 0 ? double(page_.printableHeight) / page_.dpiY : 0.0;
  pageSize_ = QSizeF(widthInches * unitsPerInch_, heightInches * unitsPerInch_);
  margin_ = kContentMarginMm / 25.4 * unitsPerInch_;
  // The margins at the sides belong to the layout; those at the top and bottom of
  // each page are added when a slice is drawn.
  QTextFrameFormat frame = document_->rootFrame()->frameFormat();
  frame.setMargin(margin_);
  frame.setTopMargin(0);
  frame.setBottomMargin(0);
  document_->rootFrame()->setFrameFormat(frame);
  // Room left for a picture: the content area less a little for the block's own spacing.
  TakePictures(source, *document_,
               QSizeF(pageSize_.width() - 2 * margin_ - 16, pageSize_.height() - 2 * margin_ - 32));
  document_->setPageSize(QSizeF(pageSize_.width(), -1));  // one strip, no pages of Qt's
  stripBottom_ = document_->documentLayout()->documentSize().height();
  std::vector<KeptWhole> pieces;
  std::vector<double> forced;
  CollectKeptPieces(*document_, pieces, forced);
  sliceTops_ =
      PageSliceTops(0, stripBottom_, pageSize_.height() - 2 * margin_, std::move(pieces), std::move(forced));
}

PagedDocument::~PagedDocument() = default;

int PagedDocument::PageCount() const { return static_cast<int>(sliceTops_.size()); }

double PagedDocument::SliceTop(int index) const {
  return sliceTops_.at(static_cast<std::size_t>(std::clamp(index, 0, PageCount() - 1)));
}

double PagedDocument::SliceBottom(int index) const {
  return index + 1 < PageCount() ? SliceTop(index + 1) : std::max(stripBottom_, SliceTop(index));
}

void PagedDocument::DrawPage(QPainter& painter, int index, const PageHeader& header, bool& stop) const {
  painter.save();
  painter.scale(page_.dpiX / unitsPerInch_, page_.dpiY / unitsPerInch_);
  const QRectF pageRect(QPointF(0, 0), pageSize_);
  painter.save();
  // The page's background is the document's, margins included, as on screen.
  const QBrush background = document_->rootFrame()->frameFormat().background();
  if (background.style() != Qt::NoBrush) painter.fillRect(pageRect, background);
  const double top = SliceTop(index);
  const QRectF slice(0, top, pageSize_.width(), SliceBottom(index) - top);
  painter.translate(0, margin_ - top);
  painter.setClipRect(slice);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = slice;
  context.palette.setColor(QPalette::Text, Qt::black);
  document_->documentLayout()->draw(&painter, context);
  painter.restore();
  if (header) header(painter, index + 1, pageSize_.width(), pageSize_.height(), stop);
  painter.restore();
}

PrintOutcome PrintPages(QPrinter& printer, const PrintedPages& document, int from, int to,
                        const PageHeader& header, const PageProgress& progress) {
  const int first = std::max(1, from);
  const int last = std::min(to, document.PageCount());
  if (first > last) return PrintOutcome::NothingToPrint;
  QPainter painter;
  if (!painter.begin(&printer)) return PrintOutcome::PrinterFailed;
  bool stop = false;
  for (int page = first; page <= last; ++page) {
    if (progress) progress(page, stop);
    if (stop) break;
    if (page > first && !printer.newPage()) {
      painter.end();
      return PrintOutcome::PrinterFailed;
    }
    document.DrawPage(painter, page - 1, header, stop);
    if (stop) break;
  }
  painter.end();
  return stop ? PrintOutcome::Cancelled : PrintOutcome::Printed;
}

}  // namespace folio
