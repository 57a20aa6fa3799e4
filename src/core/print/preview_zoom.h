#pragma once
// The print preview's zoom and layout arithmetic: the zoom selector's table, where
// the pages lie on the sheet, the zoom and print-scale clicks and their limits,
// and the clamping of page numbers. Pure functions; the preview window applies
// the results to its widgets.

#include <array>
#include <string_view>

namespace folio {

// The zoom selector's items, in order (UTF-8 shown here, Windows-1251 in the
// table): "Страница целиком", "По ширине страницы", "Вручную", "25%" ... "400%".
inline constexpr int kZoomWholePage = 0;
inline constexpr int kZoomPageWidth = 1;
inline constexpr int kZoomManual = 2;
inline constexpr int kZoomItemCount = 12;
const std::array<std::string_view, kZoomItemCount>& ZoomItems();

// What the zoom depends on: the screen's pixels per inch, the page area's client
// size, the printer's resolution and its physical page in dots.
struct ZoomInputs {
  double ppi = 96;
  int clientWidth = 0;
  int clientHeight = 0;
  int dpiX = 0;
  int dpiY = 0;
  int paperWidth = 0;
  int paperHeight = 0;
};

// The zoom of selector item `item` (1 = the page at its physical size on the
// screen): the whole page in the area (item 0, also for a negative item: no
// selector or nothing chosen), the page's width in the area (1), the current
// zoom (2), 25% to 400% (3 to 11), 1 for anything else.
double ZoomForItem(int item, const ZoomInputs& in, double currentZoom);

// Where the pages lie: each page's size, the sheet's size, the pages' left edges
// and their common top.
struct PreviewLayout {
  int pageWidth = 0;
  int pageHeight = 0;
  bool rightVisible = false;
  int sheetWidth = 0;
  int sheetHeight = 0;
  int leftX = 0;
  int rightX = 0;
  int top = 0;
  bool operator==(const PreviewLayout&) const = default;
};
PreviewLayout LayOutPreview(double zoom, bool twoPages, const ZoomInputs& in);

// The zoom at which two pages side by side (with the layout's gaps) fit the area
// whole; 1 when the printer cannot be measured.
double ZoomForTwoPages(const ZoomInputs& in);

// A zoom click on the page: the left button zooms in by 1.25 while the zoom is
// below 20, the right button out by 1.25 while it is above 0.1.
double ZoomClick(double zoom, bool leftButton);

// A click in print-zoom mode on the print scale (1 = normal; the content shows at
// 100 / scale percent): the left button enlarges the content while it shows
// below 150%, the right button shrinks it while it shows above 50%.
double PrintScaleClick(double printScale, bool leftButton);

// The page index (from 0) shown for a request: at most the last page, at least 0.
int ClampPageIndex(int index, int pageCount);

// The last page that can be shown on the left: in two-page view the last pair
// is the last two pages (a last page is never paired with one that does not
// exist); 0 when there are no pages.
int LastLeftPage(int pageCount, bool twoPages);

}  // namespace folio
