#pragma once
// Picks pages of a PDF and draws a little over each, keeping everything else of
// the file as it is: the web engine's printed PDF holds vector graphics and real
// text, which a printout to a PDF file should keep, while the printout wants only
// the chosen page range and its own page numbers on it.
//
// The change is written as an incremental update appended to the bytes (the way
// PDF files are edited in place): new page objects that draw the old content
// between "q" and "Q" and the overlay after it, a new flat page tree holding only
// the chosen pages in the order given, and a new catalog naming it. The old
// objects stay in the file unused. Inherited page attributes (resources, boxes,
// rotation) are written into each new page.
//
// Only files with a classic cross-reference table are edited (what the engine
// writes); cross-reference streams, encrypted files and anything malformed give
// nothing, so the caller falls back to another way of printing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// The font resource name the overlays may use: Helvetica (one of the standard
// fonts every PDF reader has), WinAnsi encoding.
inline constexpr std::string_view kOverlayFontResource = "FolioOverlayFont";

struct PdfPageOverlay {
  int sourcePage = 0;   // page of the source PDF, from 0
  std::string content;  // PDF content operators drawn over the page (may be empty)
};

// The number of pages in the PDF's page tree; nullopt when the file cannot be read.
std::optional<int> PdfPageCount(std::string_view pdf);

// The PDF holding exactly `pages` (in that order, a source page may repeat), each
// with its overlay; nullopt when the file cannot be read, a source page does not
// exist or `pages` is empty.
std::optional<std::string> KeepPagesWithOverlays(std::string_view pdf,
                                                 const std::vector<PdfPageOverlay>& pages);

}  // namespace folio
