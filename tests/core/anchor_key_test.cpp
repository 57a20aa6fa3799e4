// The "anchor" key: reading its four fields and placing a control by them.

#include "core/describe/anchor_key.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/base/values.h"
#include "geometry_print.h"

namespace folio {
namespace {

constexpr std::optional<int> kFree = std::nullopt;

TEST(ParseAnchorTest, ReadsNumbersAndStars) {
  struct Case {
    std::string value;
    std::optional<int> left, top, right, bottom;
  };
  const std::vector<Case> cases = {
      {"10 20 10 *", 10, 20, 10, kFree},
      {"* * 5 5", kFree, kFree, 5, 5},
      {"* * * *", kFree, kFree, kFree, kFree},
      {"* 0 * 0", kFree, 0, kFree, 0},
      {"-5 $10 0x1F +7", -5, 16, 31, 7},
      {"1 2 3 4 5", 1, 2, 3, 4},  // what follows the fourth field is not read
      {"1 2 3 4 ", 1, 2, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value '" + c.value + "'");
    const AnchorSpec spec = ParseAnchor(c.value);
    EXPECT_EQ(spec.left, c.left);
    EXPECT_EQ(spec.top, c.top);
    EXPECT_EQ(spec.right, c.right);
    EXPECT_EQ(spec.bottom, c.bottom);
  }
}

TEST(ParseAnchorTest, RejectsFieldsThatAreNeitherNumberNorStar) {
  struct Case {
    std::string value;
    std::string badField;
  };
  const std::vector<Case> cases = {
      {"", ""},          // no field at all
      {"10 20 10", ""},  // fewer than four
      {"* * *", ""},
      {"10 20 x *", "x"},  // a bad number
      {"10 20 10 12px", "12px"},
      {"10  20 10 *", ""},  // a double blank makes an empty field
      {" 10 20 10 *", ""},
      {"** * * *", "**"},
      {"10\t20 10 *", "10\t20"},  // only blanks separate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value '" + c.value + "'");
    try {
      ParseAnchor(c.value);
      ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.value(), c.badField);
    }
  }
}

TEST(PlaceByAnchorTest, PlacesEdgesByTheirDistances) {
  struct Case {
    std::string value;
    Rect current;
    Size parent;
    bool centres;
    Rect bounds;
    Anchors added;
    bool centreHorizontally;
    bool centreVertically;
  };
  const std::vector<Case> cases = {
      // 10 from both sides, 20 below the top: stretches with the parent.
      {"10 20 10 *",
       {50, 60, 100, 30},
       {500, 400},
       false,
       {10, 20, 480, 30},
       {true, true, true, false},
       false,
       false},
      // The bottom-right corner.
      {"* * 5 5",
       {0, 0, 100, 30},
       {500, 400},
       false,
       {395, 365, 100, 30},
       {false, false, true, true},
       false,
       false},
      // A panel centres both ways and keeps its bounds until it is centred.
      {"* * * *", {7, 8, 100, 30}, {500, 400}, true, {7, 8, 100, 30}, Anchors::None(), true, true},
      // Any other control just stays.
      {"* * * *", {7, 8, 100, 30}, {500, 400}, false, {7, 8, 100, 30}, Anchors::None(), false, false},
      // Full height, left edge and width kept, no horizontal anchor.
      {"* 0 * 0",
       {40, 60, 100, 30},
       {500, 400},
       false,
       {40, 0, 100, 400},
       {false, true, false, true},
       false,
       false},
      {"* 0 * 0",
       {40, 60, 100, 30},
       {500, 400},
       true,
       {40, 0, 100, 400},
       {false, true, false, true},
       true,
       false},
      // Left 10, right edge 480 in a 500-wide parent; vertical bounds stay.
      {"10 * 20 *",
       {0, 60, 100, 30},
       {500, 400},
       false,
       {10, 60, 470, 30},
       {true, false, true, false},
       false,
       false},
      {"* 5 * 5",
       {0, 60, 100, 30},
       {500, 400},
       true,
       {0, 5, 100, 390},
       {false, true, false, true},
       true,
       false},
      // Edges that cross leave no width.
      {"300 * 300 *",
       {0, 60, 100, 30},
       {500, 400},
       false,
       {300, 60, 0, 30},
       {true, false, true, false},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value '" + c.value + "'" + (c.centres ? " on a panel" : ""));
    const AnchorPlacement placement = PlaceByAnchor(ParseAnchor(c.value), c.current, c.parent, c.centres);
    EXPECT_EQ(placement.bounds, c.bounds);
    EXPECT_EQ(placement.added, c.added);
    EXPECT_EQ(placement.centreHorizontally, c.centreHorizontally);
    EXPECT_EQ(placement.centreVertically, c.centreVertically);
  }
}

}  // namespace
}  // namespace folio
