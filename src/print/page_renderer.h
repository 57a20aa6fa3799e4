#pragma once
// Lays an HTML document out on printer pages and draws them, for the preview's
// page recorder, for printing and for folio-print alike, so paper shows exactly
// what the preview showed.
//
// Units. The document is laid out in its own units (the screen's logical pixels,
// 96 per inch on the offscreen and most desktop screens) on pages as large as the
// printer's printable area, multiplied by the print scale: a print scale of 1.25
// puts 1.25 times as much on a page, so the content shows at 80%. Page margins
// of kContentMarginMm stay that size on paper whatever the print scale.
// A page is drawn in printer dots with the origin at the printable area's corner.
//
// Pages. The copy is laid out once as one strip of the content width; each page
// shows the next slice of it (core/print/page_breaks.h), so a page never ends
// inside a line of text or, where the row fits on one page, a table row: the row
// is moved whole to the next page. Qt's own page layout moves lines, not rows, and
// splits a row between pages.

#include <QPrinter>
#include <QSizeF>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace folio {

// The margin between the printable area's edge and the content, on paper.
inline constexpr double kContentMarginMm = 15.0;

// A printer's page in printer dots: resolution, physical page, where the
// printable area lies on it and how large it is.
struct PrinterPage {
  int dpiX = 0;
  int dpiY = 0;
  int paperWidth = 0;
  int paperHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  int printableWidth = 0;
  int printableHeight = 0;

  bool operator==(const PrinterPage&) const = default;
};
PrinterPage PrinterPageOf(const QPrinter& printer);

// The units pages are laid out in, per inch, at a print scale of 1: the screen's
// logical resolution (96 where there is no screen).
double LayoutDotsPerInch();

// Called for every page drawn, in page units (the painter's origin at the
// printable area's corner): the page number (from 1), the page's width and height
// in those units, and a stop flag.
using PageHeader =
    std::function<void(QPainter& painter, int pageNumber, double width, double height, bool& stop)>;
// Called before each page with its number (0 before formatting begins); setting
// the flag stops the work before the page.
using PageProgress = std::function<void(int pageNumber, bool& stop)>;

// Pages ready to draw, however they were laid out: by the light renderer's
// layout (PagedDocument) or by a renderer's own paged output (PdfPages). The
// recorder and printing draw either.
class PrintedPages {
 public:
  virtual ~PrintedPages() = default;
  virtual int PageCount() const = 0;
  // Draws page `index` (from 0) with the painter's origin at the printable
  // area's corner, in printer dots; then the header, if any.
  virtual void DrawPage(QPainter& painter, int index, const PageHeader& header, bool& stop) const = 0;

 protected:
  PrintedPages() = default;
  PrintedPages(const PrintedPages&) = default;
  PrintedPages& operator=(const PrintedPages&) = default;
};

class PagedDocument : public PrintedPages {
 public:
  // A copy of `source` laid out on the printer's pages. `resourceOwner` (the
  // display showing the source) reads the pictures the copy still needs.
  PagedDocument(const QTextDocument& source, QObject* resourceOwner, const PrinterPage& page,
                double printScale);
  ~PagedDocument() override;

  int PageCount() const override;
  // Page units per inch and the page's size in them.
  double UnitsPerInch() const { return unitsPerInch_; }
  QSizeF PageSize() const { return pageSize_; }
  double PrintScale() const { return printScale_; }
  // The laid-out copy and the stretch of it page `index` shows, in its units.
  const QTextDocument& Document() const { return *document_; }
  double SliceTop(int index) const;
  double SliceBottom(int index) const;

  // Draws page `index` (from 0) with the painter's origin at the printable
  // area's corner, in printer dots; then the header, if any.
  void DrawPage(QPainter& painter, int index, const PageHeader& header, bool& stop) const override;

 private:
  std::unique_ptr<QTextDocument> document_;
  PrinterPage page_;
  double printScale_;
  double unitsPerInch_;
  QSizeF pageSize_;
  double margin_ = 0;
  double stripBottom_ = 0;
  std::vector<double> sliceTops_;
};

// The result of printing a range of pages.
enum class PrintOutcome { Printed, Cancelled, PrinterFailed, NothingToPrint };

// Prints pages `from` to `to` (from 1; a `to` beyond the last page stops there)
// on the printer. NothingToPrint when the range holds no page of the document
// (the printer is not started); PrinterFailed when the printer cannot start (a file that cannot
// be written) or a page cannot be begun.
PrintOutcome PrintPages(QPrinter& printer, const PrintedPages& document, int from, int to,
                        const PageHeader& header, const PageProgress& progress);

}  // namespace folio
