/*
 * Checks the print preview's sizing arithmetic. It covers the zoom each selector item gives for a
 * page on a screen area, where one or two pages sit on the scrollable sheet, the zoom that fits a
 * page pair, and the last page a pair can start on. It also covers how far zoom and print-scale
 * clicks may go and how page indexes are clamped. Inputs that cannot be measured, such as zero
 * dots per inch or zero paper height, fall back to zoom 1 or to an empty layout.
 */
#include "core/print/preview_zoom.h"

#include <gtest/gtest.h>
#include <vector>

namespace folio {
namespace {

// A4 at 600 dpi (4960 x 7016 dots) shown on a 96 ppi screen in a 1000 x 600 area.
ZoomInputs A4Area() { return ZoomInputs{96, 1000, 600, 600, 600, 4960, 7016}; }

TEST(PreviewZoomTest, EachSelectorItemGivesItsZoom) {
  const ZoomInputs in = A4Area();
  // The area less a 20-pixel margin, in inches, over the page's size in inches: 980 / 96 = 10.21
  // against 8.27 gives about 1.23 by width; 580 / 96 = 6.04 against 11.69 gives about 0.52 by
  // height, so the whole page takes the smaller.
  const double byWidth = (1000 - 20) / 96.0 / (4960 / 600.0);
  const double byHeight = (600 - 20) / 96.0 / (7016 / 600.0);
  struct Case {
    int item;
    double expected;
  };
  // No selector behaves as the whole-page item, the manual item keeps the current zoom passed in,
  // and items past the fixed percentages, 12 or 99, fall back to 1.
  const std::vector<Case> cases = {
      {kZoomWholePage, std::min(byWidth, byHeight)},
      {-1, std::min(byWidth, byHeight)},  // no selector
      {kZoomPageWidth, byWidth},
      {kZoomManual, 0.7},  // the current zoom
      {3, 0.25},
      {4, 0.5},
      {5, 0.75},
      {6, 1},
      {7, 1.25},
      {8, 1.5},
      {9, 2},
      {10, 3},
      {11, 4},
      {12, 1},
      {99, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ZoomForItem(c.item, in, 0.7), c.expected) << "item " << c.item;
  // The captions line up with the items: item 6 gives zoom 1 and its caption reads "100%".
  EXPECT_EQ(ZoomItems().size(), static_cast<std::size_t>(kZoomItemCount));
  EXPECT_EQ(ZoomItems()[6], "100%");
}

TEST(PreviewZoomTest, PagesAreCentredOnTheSheetWhenSmallerThanTheArea) {
  const ZoomInputs in = A4Area();
  // At 50%: 96 * 0.5 * 7016 / 600 = 561.28 high, 396.8 wide.
  const PreviewLayout one = LayOutPreview(0.5, false, in);
  // Page sizes are truncated (396.8 to 396, 561.28 to 561). Here the sheet is one pixel narrower
  // and lower than the area, and the page is centred on it: left 499 - 198 = 301, top 299 - 280 =
  // 19. The right page's place is still set one page and a 20-pixel gap further on, although it is
  // not shown.
  EXPECT_EQ(one, (PreviewLayout{396, 561, false, 999, 599, 999 / 2 - 396 / 2, 999 / 2 - 396 / 2 + 416,
                                599 / 2 - 561 / 2}));
  const PreviewLayout two = LayOutPreview(0.5, true, in);
  EXPECT_TRUE(two.rightVisible);
  // Two pages are centred as one block of 396 + 20 + 396 = 812 pixels: 499 - 406 = 93.
  EXPECT_EQ(two.leftX, 999 / 2 - (396 + 20 + 396) / 2);
  EXPECT_EQ(two.rightX, two.leftX + 396 + 20);
}

TEST(PreviewZoomTest, LargePagesStartAtTheSheetsCornerAndGrowIt) {
  // At zoom 2 the page is 96 * 2 * 4960 / 600 = 1587.2, truncated to 1587, by 2245. Pages larger
  // than the area sit at a 10-pixel margin, and the sheet grows to hold each page with 20 pixels
  // to spare.
  const PreviewLayout big = LayOutPreview(2, true, A4Area());
  EXPECT_EQ(big.pageWidth, 1587);
  EXPECT_EQ(big.pageHeight, 2245);
  EXPECT_EQ(big.sheetWidth, 2 * (1587 + 20));
  EXPECT_EQ(big.sheetHeight, 2245 + 20);
  EXPECT_EQ(big.leftX, 10);
  EXPECT_EQ(big.top, 10);
  EXPECT_EQ(big.rightX, 10 + 1587 + 20);
}

TEST(PreviewZoomTest, AnUnmeasurablePrinterLaysOutNothingInsteadOfDividingByZero) {
  ZoomInputs none = A4Area();
  none.dpiX = 0;
  none.paperHeight = 0;
  // With zero dots per inch, the whole-page item ignores the current zoom of 0.3 and gives 1.
  EXPECT_DOUBLE_EQ(ZoomForItem(kZoomWholePage, none, 0.3), 1);
  // Even an enormous zoom lays out zero-sized pages when the printer cannot be measured.
  const PreviewLayout layout = LayOutPreview(1e300, false, none);
  EXPECT_EQ(layout.pageWidth, 0);
  EXPECT_EQ(layout.pageHeight, 0);
  const PreviewLayout huge = LayOutPreview(1e300, true, A4Area());
  EXPECT_GT(huge.pageWidth, 0);  // clamped, not overflowed
}

TEST(PreviewZoomTest, TwoPagesFitTheAreaWhole) {
  // Covered shapes: a wide area, a tall area and a very wide area holding landscape paper.
  for (const ZoomInputs& in : {A4Area(), ZoomInputs{96, 600, 1000, 600, 600, 4960, 7016},
                               ZoomInputs{96, 3000, 500, 600, 600, 7016, 4960}}) {
    const PreviewLayout two = LayOutPreview(ZoomForTwoPages(in), true, in);
    EXPECT_LE(two.rightX + two.pageWidth, in.clientWidth) << in.clientWidth << "x" << in.clientHeight;
    EXPECT_LE(two.top + two.pageHeight, in.clientHeight) << in.clientWidth << "x" << in.clientHeight;
    EXPECT_GE(two.leftX, 0);
    // Not needlessly small: a tenth larger no longer fits.
    const PreviewLayout larger = LayOutPreview(ZoomForTwoPages(in) * 1.1, true, in);
    EXPECT_TRUE(larger.rightX + larger.pageWidth > in.clientWidth ||
                larger.top + larger.pageHeight > in.clientHeight);
  }
  ZoomInputs none = A4Area();
  none.dpiY = 0;
  // Zero dots per inch down makes the pair zoom fall back to 1.
  EXPECT_DOUBLE_EQ(ZoomForTwoPages(none), 1);
}

TEST(PreviewZoomTest, TheLastPairIsTheLastTwoPages) {
  struct Case {
    int pageCount;
    bool twoPages;
    int last;
  };
  // One page at a time ends on the last page; two at a time ends on the second to last. The result
  // is never below 0, even for no pages.
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 0}, Case{1, false, 0}, Case{1, true, 0},
                        Case{2, true, 0}, Case{5, false, 4}, Case{5, true, 3}}) {
    EXPECT_EQ(LastLeftPage(c.pageCount, c.twoPages), c.last) << c.pageCount << " " << c.twoPages;
  }
}

TEST(PreviewZoomTest, ZoomClicksStopAtTheirLimits) {
  // Zoom clicks stop at 20 going up and at 0.1 going down. A zoom already below 0.1, such as 0.09,
  // stays where it is on a downward click.
  EXPECT_DOUBLE_EQ(ZoomClick(16, true), 20);
  EXPECT_DOUBLE_EQ(ZoomClick(20, true), 20);
  EXPECT_DOUBLE_EQ(ZoomClick(0.125, false), 0.1);
  EXPECT_DOUBLE_EQ(ZoomClick(0.1, false), 0.1);
  EXPECT_DOUBLE_EQ(ZoomClick(0.09, false), 0.09);
}

TEST(PreviewZoomTest, PrintScaleClicksStopAtTheirLimits) {
  // Shown as 100 / scale percent.
  auto clicks = [](bool left) {
    std::vector<double> shown;
    double scale = 1;
    for (int i = 0; i < 6; ++i) {
      // Each click changes the scale by a factor of 1.25. Going left, the shown percentage goes
      // 125, 156.25 and then stays there; going right, it goes 80, 64, 51.2, 40.96 and stays.
      scale = PrintScaleClick(scale, left);
      shown.push_back(100 / scale);
    }
    return shown;
  };
  const std::vector<double> larger = clicks(true);
  const std::vector<double> expectedLarger = {125, 156.25, 156.25, 156.25, 156.25, 156.25};
  const std::vector<double> smaller = clicks(false);
  const std::vector<double> expectedSmaller = {80, 64, 51.2, 40.96, 40.96, 40.96};
  for (std::size_t i = 0; i < larger.size(); ++i) {
    EXPECT_NEAR(larger[i], expectedLarger[i], 1e-9) << i;
    EXPECT_NEAR(smaller[i], expectedSmaller[i], 1e-9) << i;
  }
}

TEST(PreviewZoomTest, PageIndexesAreClampedToThePages) {
  // Indexes are clamped to 0 through count - 1. With no pages, any index gives 0.
  EXPECT_EQ(ClampPageIndex(5, 3), 2);
  EXPECT_EQ(ClampPageIndex(-1, 3), 0);
  EXPECT_EQ(ClampPageIndex(1, 3), 1);
  EXPECT_EQ(ClampPageIndex(4, 0), 0);
}

}  // namespace
}  // namespace folio
