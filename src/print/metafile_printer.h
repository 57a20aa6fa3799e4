#pragma once
// TMetaFilePrinter: the preview's page recorder. It holds one QPicture per printer
// page, recorded in printer dots with the origin at the printable area's corner,
// and answers what the preview needs of the printer: resolution, physical page
// size, the printable area's offsets and the orientation.

#include <QPicture>
#include <QPrinter>
#include <vector>

#include "print/page_renderer.h"

namespace folio {

class TMetaFilePrinter {
 public:
  // The printer stays the caller's and must outlive the recorder.
  explicit TMetaFilePrinter(QPrinter& printer);

  // Records every page of the document (the pages recorded before are dropped).
  // Returns false when the progress handler stopped it; the pages recorded so
  // far are kept.
  bool Record(const PrintedPages& document, const PageHeader& header, const PageProgress& progress);

  // Drops the pages recorded (the printer's page is read again).
  void Clear();

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const QPicture& Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  const PrinterPage& Geometry() const { return geometry_; }

  bool Landscape() const;
  // Asks the printer for the orientation and keeps what it reports (the value
  // asked for when the printer keeps no page layout of its own).
  void SetLandscape(bool landscape);

  QPrinter& Printer() const { return printer_; }

 private:
  QPrinter& printer_;
  PrinterPage geometry_;
  std::vector<QPicture> pages_;
};

// Draws a recorded page into `box` (widget or image coordinates): the physical
// page is mapped onto the box and the drawing moved by the printable area's
// offsets, so the content sits where it sits on paper.
void PaintRecordedPage(QPainter& painter, const QRectF& box, const QPicture& page,
                       const PrinterPage& geometry);

}  // namespace folio
