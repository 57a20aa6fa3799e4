#pragma once
// PdfPages: printed pages a renderer laid out itself (the web engine's paged
// output), read with QtPdf and drawn as the light layout's pages are, so the
// preview's recorder, printing and folio-print take either (PrintedPages).
//
// The PDF's pages are whole sheets of paper laid out with EnginePageLayout's
// margins. A page is drawn in printer dots with the origin at the printable
// area's corner, as a PagedDocument page: the sheet's corner lies at minus the
// printable area's offsets. QtPdf draws pages as pictures, so a page is rendered
// at the printer's resolution, at most kMaxRenderDpi (a sheet at 1200 dpi would
// be a picture of half a gigabyte). The header (page numbers) is drawn over the
// page in the same page units as on a PagedDocument page.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <memory>

#include "print/page_renderer.h"

class QPdfDocument;

namespace folio {

// The highest resolution a PDF page is rendered at for printing.
inline constexpr double kMaxRenderDpi = 300.0;

// The page layout a renderer lays pages out on for `printer`: its paper and
// orientation, and margins of the printer's unprintable edge plus
// kContentMarginMm, the content margin of the light layout.
QPageLayout EnginePageLayout(const QPrinter& printer);

class PdfPages : public PrintedPages {
 public:
  // Reads `pdf`; `page` is the printer's page the PDF was laid out for and
  // `printScale` the print scale it was laid out at (for the header's units).
  PdfPages(const QByteArray& pdf, const PrinterPage& page, double printScale);
  ~PdfPages() override;
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  // Whether the bytes were a PDF QtPdf could read with at least one page.
  bool Loaded() const;
  int PageCount() const override;
  const PrinterPage& Geometry() const { return page_; }
  double PrintScale() const { return printScale_; }
  // The page's size in points (1/72 inch), as the PDF gives it.
  QSizeF PagePointSize(int index) const;
  // The text of a page, as QtPdf reads it.
  QString PageText(int index) const;
  // The PDF as the renderer gave it.
  const QByteArray& Bytes() const { return bytes_; }
  // Page `index` rendered onto a white picture of `size` pixels.
  QImage RenderPage(int index, const QSize& size) const;

  // Whether DrawPage draws the page itself; off, it draws the header only (the
  // preview paints the page from the PDF at the size it shows it).
  void SetContentDrawn(bool drawn) { contentDrawn_ = drawn; }
  void DrawPage(QPainter& painter, int index, const PageHeader& header, bool& stop) const override;

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  std::unique_ptr<QPdfDocument> document_;
  PrinterPage page_;
  double printScale_;
  bool contentDrawn_ = true;
};

// Prints pages `from` to `to` (from 1) of `pages`, with the page numbers when
// `pageNumbers`. To a PDF file the renderer's own PDF is written, so the file
// keeps its vector graphics and real text: only the range is kept and the page
// numbers are added as text at the place the page header draws them. To a
// printer, or when the PDF cannot be edited, the pages are drawn as pictures
// (PrintPages). `progress` is called before each page, as by PrintPages.
PrintOutcome PrintEnginePages(QPrinter& printer, const PdfPages& pages, int from, int to, bool pageNumbers,
                              const PageProgress& progress);

}  // namespace folio
