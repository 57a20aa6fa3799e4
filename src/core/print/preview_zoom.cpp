/*
 * Computes the print preview's zoom and layout from the screen's pixels per inch, the page area's
 * client size, the printer's resolution and its page in dots. At zoom 1 a page takes ppi * zoom *
 * paper / dpi pixels, its physical size. ZoomForItem turns a selector item into a zoom, which
 * LayOutPreview turns into page and sheet positions with 10-pixel margins and a 20-pixel gap. The
 * click and page-index helpers step or clamp values, and no state is shared.
 */
#include "core/print/preview_zoom.h"

#include <algorithm>
#include <cmath>

#include "core/base/geometry.h"

namespace folio {
namespace {

double WholePage(const ZoomInputs& in) {
  // The client height less both margins, over the page's height in pixels at zoom 1. With
  // clientHeight 1060, ppi 96, paperHeight 6600 and dpiY 600, this is 1040 / 96 / 11 ≈ 0.985.
  const double byHeight = (in.clientHeight - 20) / in.ppi / (double(in.paperHeight) / in.dpiY);
  const double byWidth = (in.clientWidth - 20) / in.ppi / (double(in.paperWidth) / in.dpiX);
  return std::min(byHeight, byWidth);
}

double PageWidth(const ZoomInputs& in) {
  return (in.clientWidth - 20) / in.ppi / (double(in.paperWidth) / in.dpiX);
}

// Guards every division by the printer's numbers, so a zero never yields infinity or NaN.
bool Measurable(const ZoomInputs& in) {
  return in.ppi > 0 && in.dpiX > 0 && in.dpiY > 0 && in.paperWidth > 0 && in.paperHeight > 0;
}

int Truncated(double value) {
  // Clamping before the cast keeps the double-to-int64 conversion in range.
  if (!std::isfinite(value)) return 0;
  return ClampToInt(static_cast<std::int64_t>(std::clamp(value, -9.0e18, 9.0e18)));
}

}  // namespace

const std::array<std::string_view, kZoomItemCount>& ZoomItems() {
  static const std::array<std::string_view, kZoomItemCount> items = {
      "\xD1\xF2\xF0\xE0\xED\xE8\xF6\xE0 \xF6\xE5\xEB\xE8\xEA\xEE\xEC",  // "Страница целиком"
      "\xCF\xEE \xF8\xE8\xF0\xE8\xED\xE5 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB",  // "По ширине страницы"
      "\xC2\xF0\xF3\xF7\xED\xF3\xFE",                                        // "Вручную"
      "25%",
      "50%",
      "75%",
      "100%",
      "125%",
      "150%",
      "200%",
      "300%",
      "400%",
  };
  return items;
}

double ZoomForItem(int item, const ZoomInputs& in, double currentZoom) {
  static constexpr std::array<double, 9> kFixed = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};
  if (item < 0 || item == kZoomWholePage) return Measurable(in) ? WholePage(in) : 1;
  if (item == kZoomPageWidth) return Measurable(in) ? PageWidth(in) : 1;
  if (item == kZoomManual) return currentZoom;
  // Items 3 to 11 index kFixed from 0, so item 6 gives kFixed[3] = 1 (100%).
  if (item < kZoomItemCount) return kFixed[static_cast<std::size_t>(item - 3)];
  return 1;
}

PreviewLayout LayOutPreview(double zoom, bool twoPages, const ZoomInputs& in) {
  PreviewLayout out;
  if (Measurable(in)) {
    out.pageHeight = Truncated(in.ppi * zoom * in.paperHeight / in.dpiY);
    out.pageWidth = Truncated(in.ppi * zoom * in.paperWidth / in.dpiX);
  }
  out.rightVisible = twoPages;
  // Computed in int64 so two huge pages plus gaps cannot overflow int.
  const std::int64_t pagesWidth =
      std::int64_t(out.pageWidth) + 20 + (twoPages ? std::int64_t(out.pageWidth) + 20 : 0);
  const int a = ClampToInt(pagesWidth);
  out.sheetHeight = ClampToInt(std::int64_t(out.pageHeight) + 20);
  if (out.sheetHeight < in.clientHeight) out.sheetHeight = in.clientHeight - 1;
  out.sheetWidth = a < in.clientWidth ? in.clientWidth - 1 : a;
  out.top =
      std::int64_t(out.pageHeight) + 20 < out.sheetHeight ? out.sheetHeight / 2 - out.pageHeight / 2 : 10;
  // Centres the pages when they fit, else pins them at the 10-pixel margin. With sheetWidth 999
  // and a = 420, leftX = 499 - 200 = 299.
  out.leftX = a < out.sheetWidth ? out.sheetWidth / 2 - (a - 20) / 2 : 10;
  out.rightX = ClampToInt(std::int64_t(out.leftX) + out.pageWidth + 20);
  return out;
}

double ZoomForTwoPages(const ZoomInputs& in) {
  if (!Measurable(in)) return 1;
  // Two pages and the gap between them (20) inside the sheet's margins (10 each).
  const double byHeight = (in.clientHeight - 20) / in.ppi / (double(in.paperHeight) / in.dpiY);
  const double byWidth = (in.clientWidth - 40) / 2.0 / in.ppi / (double(in.paperWidth) / in.dpiX);
  // A client area under the margins makes the quotient negative, so zero is the floor.
  return std::max(0.0, std::min(byHeight, byWidth));
}

double ZoomClick(double zoom, bool leftButton) {
  // The limit is checked before the step, so a zoom of 19 still becomes 23.75.
  if (leftButton) return zoom < 20 ? zoom * 1.25 : zoom;
  return zoom > 0.1 ? zoom / 1.25 : zoom;
}

double PrintScaleClick(double printScale, bool leftButton) {
  if (printScale <= 0) return printScale;
  if (leftButton) return 100 / printScale < 150 ? printScale / 1.25 : printScale;
  return 100 / printScale > 50 ? printScale * 1.25 : printScale;
}

int ClampPageIndex(int index, int pageCount) {
  if (pageCount <= 0) return 0;
  return std::clamp(index, 0, pageCount - 1);
}

int LastLeftPage(int pageCount, bool twoPages) {
  if (pageCount <= 0) return 0;
  // With 5 pages in two-page view this gives 3, so pages 3 and 4 show.
  return twoPages && pageCount >= 2 ? pageCount - 2 : pageCount - 1;
}

}  // namespace folio
