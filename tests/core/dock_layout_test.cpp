// Docking of aligned controls and anchoring of the others when a container
// changes size.

#include "core/describe/dock_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "geometry_print.h"

namespace folio {
namespace {

using ::testing::ElementsAreArray;

// Builds an aligned item with reference origin (3, 4). The expected bounds in the tests below
// never use that origin, so aligned items take their position from the container edges alone.
// Anchors are left at their defaults.
DockItem Docked(ControlAlign align, int width, int height, bool visible = true) {
  DockItem item;
  item.align = align;
  item.reference = {3, 4, width, height};
  item.visible = visible;
  return item;
}

// In a 200 by 100 container, both tops and both bottoms are laid out before any left or right
// item, even though the first left stands before the second top. Tops stack down from 0 (heights
// 10 then 5, so y 0 and 10). Bottoms stack up from 100 (20 then 10, so y 80 and 70). Lefts and
// rights get the height between them, 100 - 15 - 30 = 55 at y 15. Top and bottom widths, and left
// and right heights, ignore the reference size. Client items get x 40, width 200 - 40 - 40 = 120.
TEST(DockLayoutTest, StacksEachEdgeInCreationOrderAndGivesClientTheRest) {
  const std::vector<DockItem> items = {
      Docked(ControlAlign::Top, 50, 10),    Docked(ControlAlign::Client, 5, 5),
      Docked(ControlAlign::Bottom, 50, 20), Docked(ControlAlign::Left, 30, 99),
      Docked(ControlAlign::Top, 50, 5),     Docked(ControlAlign::Right, 40, 99),
      Docked(ControlAlign::Bottom, 50, 10), Docked(ControlAlign::Left, 10, 1),
      Docked(ControlAlign::Client, 7, 7),
  };
  EXPECT_THAT(DockLayout({200, 100}, items), ElementsAreArray(std::vector<Rect>{
                                                 {0, 0, 200, 10},    // first top
                                                 {40, 15, 120, 55},  // client: what the edges leave
                                                 {0, 80, 200, 20},   // first bottom
                                                 {0, 15, 30, 55},    // first left, between top and bottom
                                                 {0, 10, 200, 5},    // second top, below the first
                                                 {160, 15, 40, 55},  // right
                                                 {0, 70, 200, 10},   // second bottom, above the first
                                                 {30, 15, 10, 55},   // second left, right of the first
                                                 {40, 15, 120, 55},  // every client item gets the same rest
                                             }));
}

TEST(DockLayoutTest, HiddenItemsTakeNoRoom) {
  std::vector<DockItem> items = {
      Docked(ControlAlign::Top, 50, 10, false),    Docked(ControlAlign::Top, 50, 5),
      Docked(ControlAlign::Bottom, 50, 10, false), Docked(ControlAlign::Left, 8, 9, false),
      Docked(ControlAlign::Left, 20, 9),           Docked(ControlAlign::Right, 8, 9, false),
      Docked(ControlAlign::Client, 1, 2, false),   Docked(ControlAlign::Client, 1, 2),
  };
  // A hidden item takes no room: the visible top starts at y 0, and the visible left and client
  // start right below it.
  const std::vector<Rect> bounds = DockLayout({100, 50}, items);
  EXPECT_EQ(bounds[1], (Rect{0, 0, 100, 5}));
  EXPECT_EQ(bounds[4], (Rect{0, 5, 20, 45}));
  EXPECT_EQ(bounds[7], (Rect{20, 5, 80, 45}));
  // Hidden items come back with their reference bounds unchanged, not laid out.
  for (const std::size_t hidden : {0u, 2u, 3u, 5u, 6u}) {
    SCOPED_TRACE("item " + std::to_string(hidden));
    EXPECT_EQ(bounds[hidden], items[hidden].reference);
  }
}

TEST(DockLayoutTest, ItemsThatDoNotFitLeaveNoNegativeRoom) {
  const std::vector<DockItem> items = {
      Docked(ControlAlign::Top, 0, 20),   Docked(ControlAlign::Bottom, 0, 20),
      Docked(ControlAlign::Left, 60, 0),  Docked(ControlAlign::Right, 60, 0),
      Docked(ControlAlign::Client, 0, 0), Docked(ControlAlign::Top, -5, -5),
  };
  // In a 100 by 30 container the top takes 0..20, and the bottom of 20 is placed at y 10,
  // overlapping it. The room left between them clamps at height 0 rather than going negative. The
  // left 60 sits at x 0 and the right 60 at x 40. The client gets x 60 and width 0, not a negative
  // width.
  EXPECT_THAT(DockLayout({100, 30}, items),
              ElementsAreArray(std::vector<Rect>{
                  {0, 0, 100, 20},
                  {0, 10, 100, 20},
                  {0, 20, 60, 0},
                  {40, 20, 60, 0},
                  {60, 20, 0, 0},
                  {0, 20, 100, 0},  // a negative reference height counts as none
              }));
}

// Anchors are given as left, top, right, bottom, as the four named sets show.
TEST(DockLayoutTest, UnalignedItemsFollowTheirAnchors) {
  const Anchors leftTop{true, true, false, false};
  const Anchors leftRight{true, false, true, false};
  const Anchors right{false, true, true, false};
  const Anchors topBottom{true, true, false, true};
  const Anchors bottom{true, false, false, true};
  struct Case {
    std::string name;
    ControlAlign align;
    Anchors anchors;
    Size referenceParent;
    Size container;
    // Right-only anchoring moves x by the width change even below zero (20 - 50 = -30), while
    // stretching clamps the size at 0 (40 - 100 becomes 0). With no anchors, the centre keeps its
    // share of the container: at 400 by 300 the centre (40, 35) becomes (80, 105), so x is 60 and
    // y is 100. With a zero reference container, the expected centre instead moves by half the
    // size change, to (140, 85).
    Rect expected;
  };
  // Reference bounds {20, 30, 40, 10}: centre (40, 35).
  const std::vector<Case> cases = {
      {"left and top stay on grow", ControlAlign::None, leftTop, {200, 100}, {300, 150}, {20, 30, 40, 10}},
      {"left and top stay on shrink", ControlAlign::None, leftTop, {200, 100}, {50, 20}, {20, 30, 40, 10}},
      {"left and right stretch", ControlAlign::None, leftRight, {200, 100}, {300, 100}, {20, 30, 140, 10}},
      {"left and right narrow", ControlAlign::None, leftRight, {200, 100}, {180, 100}, {20, 30, 20, 10}},
      {"left and right stop at zero", ControlAlign::None, leftRight, {200, 100}, {100, 100}, {20, 30, 0, 10}},
      {"right moves on grow", ControlAlign::None, right, {200, 100}, {300, 100}, {120, 30, 40, 10}},
      {"right moves on shrink", ControlAlign::None, right, {200, 100}, {150, 100}, {-30, 30, 40, 10}},
      {"top and bottom stretch", ControlAlign::None, topBottom, {200, 100}, {200, 150}, {20, 30, 40, 60}},
      {"top and bottom stop at zero", ControlAlign::None, topBottom, {200, 100}, {200, 80}, {20, 30, 40, 0}},
      {"bottom moves", ControlAlign::None, bottom, {200, 100}, {200, 150}, {20, 80, 40, 10}},
      {"free centre keeps its share on grow",
       ControlAlign::None,
       Anchors::None(),
       {200, 100},
       {400, 300},
       {60, 100, 40, 10}},
      {"free centre keeps its share on shrink",
       ControlAlign::None,
       Anchors::None(),
       {200, 100},
       {100, 60},
       {0, 16, 40, 10}},
      {"free centre without a reference container",
       ControlAlign::None,
       Anchors::None(),
       {0, 0},
       {200, 100},
       {120, 80, 40, 10}},
      {"custom alignment anchors like none",
       ControlAlign::Custom,
       leftRight,
       {200, 100},
       {300, 100},
       {20, 30, 140, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DockItem item;
    item.align = c.align;
    item.anchors = c.anchors;
    item.reference = {20, 30, 40, 10};
    item.referenceParent = c.referenceParent;
    EXPECT_THAT(DockLayout(c.container, {item}), ElementsAreArray({c.expected}));
  }
}

// Runs all 16 anchor combinations, bit 0 left through bit 3 bottom, including negative origins. At
// the reference container size each must return its reference bounds exactly.
TEST(DockLayoutTest, EveryAnchorSetGivesBackItsReferenceAtTheReferenceSize) {
  // Growing and shrinking back must not drift: at the reference size nothing moves,
  // whatever the anchors and however odd the numbers.
  std::vector<DockItem> items;
  for (int bits = 0; bits < 16; ++bits) {
    DockItem item;
    item.anchors = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    item.reference = {bits * 7 - 20, 33 - bits * 5, 31 + bits, 17 + bits};
    item.referenceParent = {333, 177};
    items.push_back(item);
  }
  std::vector<Rect> references;
  for (const auto& item : items) references.push_back(item.reference);
  EXPECT_THAT(DockLayout({333, 177}, items), ElementsAreArray(references));
}

}  // namespace
}  // namespace folio
