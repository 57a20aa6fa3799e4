// Moving the search window off the hit it selected.

#include "core/describe/aside_placement.h"

#include <gtest/gtest.h>

#include "geometry_print.h"

namespace folio {
namespace {

TEST(AsidePlacementTest, TheWindowLeavesTheTextFreeByTheShortestMoveOnTheScreen) {
  const Rect screen{0, 0, 1000, 800};
  const struct {
    const char* what;
    Rect window;
    Rect text;
    Rect expected;
  } cases[] = {
      {"not covering: stays", {600, 100, 300, 300}, {100, 500, 80, 16}, {600, 100, 300, 300}},
      {"no text: stays", {100, 100, 300, 300}, {150, 150, 0, 0}, {100, 100, 300, 300}},
      // The text near the window's bottom: moving up past it is shortest.
      {"above", {400, 300, 300, 300}, {450, 580, 80, 16}, {400, 272, 300, 300}},
      // Near its top: below.
      {"below", {400, 300, 300, 300}, {450, 310, 80, 16}, {400, 334, 300, 300}},
      // A tall line near the window's left edge: to its right.
      {"right", {100, 100, 300, 600}, {90, 100, 40, 600}, {138, 100, 300, 600}},
      // Right would leave the screen: left.
      {"left", {640, 100, 300, 600}, {900, 100, 60, 600}, {592, 100, 300, 600}},
      // The window's own overhang is pulled onto the screen along the other axis.
      {"pulled onto the screen", {800, 300, 300, 300}, {850, 580, 80, 16}, {700, 272, 300, 300}},
      // No room anywhere: stays.
      {"no room", {0, 0, 1000, 800}, {450, 380, 80, 16}, {0, 0, 1000, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceAside(c.window, c.text, screen), c.expected);
  }
}

}  // namespace
}  // namespace folio
