#pragma once
// Printers behind the platform seam: what the print dialog is asked and answers,
// and the PDF file printer that stands in when the system lists no printer.

#include <memory>

class QPrinter;

namespace folio {

// What the print dialog offers: pages minPage to maxPage, the range fromPage to
// toPage filled in (pages counted from 1).
struct PrintDialogSetup {
  int minPage = 1;
  int maxPage = 1;
  int fromPage = 1;
  int toPage = 1;
  bool operator==(const PrintDialogSetup&) const = default;
};

// What the user confirmed: a page range (fromPage to toPage) or all pages
// (pageRange false; the range is then what the dialog offered).
struct PrintChoice {
  bool pageRange = false;
  int fromPage = 1;
  int toPage = 1;
  bool operator==(const PrintChoice&) const = default;
};

// The printer that stands in when the system lists none: Qt's PDF printer at high
// resolution, A4 portrait, with 5 mm margins as a printer's unprintable edge.
// Its output file is still to be chosen.
std::unique_ptr<QPrinter> MakePdfPrinter();

// A temporary folder that lives as long as the last holder (the recording
// platform's printed files).
class PrintFolder;

}  // namespace folio
