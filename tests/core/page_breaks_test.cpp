/*
 * Checks PageSliceTops. It splits a vertical strip from top to bottom into slices no taller than a
 * page and returns the top of each slice. KeptWhole pieces are spans that a break must not fall
 * strictly inside, and forced positions end a slice early. The first test traces fixed cases; the
 * second checks both rules over generated rows.
 */
#include "core/print/page_breaks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace folio {
namespace {

// Trace of "a line inside a straddling row", page 100. A break at 100 would cut the row 70–140, so
// the first slice ends at 70. The next slice, 70–170, cuts nothing, which gives 0, 70, 170. A row
// taller than a page breaks at the lowest inner line that fits: 20–260 breaks at 110, then at 200.
TEST(PageBreaksTest, SlicesEndAboveThePiecesTheyWouldCut) {
  struct Case {
    std::string what;
    double top, bottom, page;
    std::vector<KeptWhole> pieces;
    std::vector<double> forced;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {"fits on one page", 0, 90, 100, {{0, 40}, {40, 90}}, {}, {0}},
      {"empty strip", 5, 5, 100, {}, {}, {5}},
      {"no page height", 0, 500, 0, {}, {}, {0}},
      {"nothing to keep: full pages", 0, 250, 100, {}, {}, {0, 100, 200}},
      {"a row straddling the break moves down whole",
       0,
       180,
       100,
       {{0, 60}, {60, 130}, {130, 180}},
       {},
       {0, 60, 130}},
      {"a piece ending exactly at the break stays", 0, 150, 100, {{0, 100}, {100, 150}}, {}, {0, 100}},
      {"a line inside a straddling row: the row's top wins",
       0,
       180,
       100,
       {{70, 140}, {90, 110}},
       {},
       {0, 70, 170}},
      {"a piece below the cut's line pulls it further up",
       0,
       200,
       100,
       {{10, 95}, {90, 150}},
       {},
       {0, 10, 90, 190}},
      {"a row taller than a page is cut at a line inside it",
       0,
       300,
       100,
       {{20, 260}, {20, 40}, {40, 60}, {60, 80}, {80, 110}, {110, 140}, {140, 170}, {170, 200}, {200, 230}},
       {},
       {0, 20, 110, 200}},
      {"a piece taller than a page with nothing inside is cut at the page height",
       0,
       250,
       100,
       {{0, 250}},
       {},
       {0, 100, 200}},
      {"pieces need not come sorted", 0, 180, 100, {{130, 180}, {60, 130}, {0, 60}}, {}, {0, 60, 130}},
      {"a forced break ends a slice early", 0, 150, 100, {}, {30}, {0, 30, 130}},
      {"a forced break in the last slice still breaks", 0, 90, 100, {}, {50}, {0, 50}},
      {"forced breaks at the ends are ignored", 0, 90, 100, {}, {0, 90, 120}, {0}},
      {"the strip need not start at 0", 40, 220, 100, {{120, 160}}, {}, {40, 120}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageSliceTops(c.top, c.bottom, c.page, c.pieces, c.forced), c.expected) << c.what;
  }
}

// Rows are 10 + (row·37) % 55, that is 10 to 64 high; row 1 is 47. Each row is kept whole and so
// is each of its halves. Every piece fits in a page of 170, so no break may fall strictly inside
// any of them, though breaks may touch their edges.
TEST(PageBreaksTest, EverySliceFitsAPageAndNoPieceThatFitsIsCut) {
  // Rows of varied heights, each with two lines, over many pages.
  std::vector<KeptWhole> pieces;
  double y = 0;
  for (int row = 0; row < 200; ++row) {
    const double height = 10 + (row * 37) % 55;
    pieces.push_back({y, y + height});
    pieces.push_back({y, y + height / 2});
    pieces.push_back({y + height / 2, y + height});
    y += height;
  }
  const double page = 170;
  const std::vector<double> tops = PageSliceTops(0, y, page, pieces, {});
  ASSERT_GT(tops.size(), 10u);
  for (std::size_t i = 0; i < tops.size(); ++i) {
    // The last slice ends at the strip's bottom y, not at a further top.
    const double end = i + 1 < tops.size() ? tops[i + 1] : y;
    EXPECT_GT(end, tops[i]);
    EXPECT_LE(end - tops[i], page);
  }
  for (const KeptWhole& piece : pieces) {
    for (double cut : tops)
      EXPECT_FALSE(piece.top < cut && cut < piece.bottom) << piece.top << " cut at " << cut;
  }
}

}  // namespace
}  // namespace folio
