/*
 * Tests the parent panel, which is made 100 × 50 and can size itself as a share of its parent. A
 * percent key divides the parent's size by 100 first and then multiplies, so sizes come in steps
 * of whole hundredths. ApplyPercentSize applies the stored share to the parent's current size, and
 * RecomputePercentSize measures the share back from the panel's own size. A plain number ends
 * percent sizing. Other tests cover the colour key and which keys this kind accepts or ignores.
 */
#include "objects/parent_panel.h"

#include <gmock/gmock.h>

#include "core/base/values.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ParentPanelTest = ObjectsTest;

TEST_F(ParentPanelTest, MadeOneHundredByFifty) {
  TParentPanel panel(&page_);
  EXPECT_EQ(panel.size(), QSize(100, 50));
  EXPECT_EQ(panel.ReferenceBounds(), (Rect{0, 0, 100, 50}));
}

struct PercentCase {
  int parentWidth;
  int percent;
  int expectedWidth;
};

// The width is parent div 100 × percent. For example, 199 div 100 = 1, giving 50, and 750 div 100
// = 7, giving 350.
TEST_F(ParentPanelTest, PercentWidthDividesTheParentWidthFirst) {
  const PercentCase cases[] = {
      {199, 50, 50},                                  // 199 div 100 = 1
      {750, 50, 350},                                 // not 375
      {1000, 33, 330}, {400, 100, 400}, {99, 50, 0},  // a parent under 100 pixels gives no room
  };
  for (const PercentCase& c : cases) {
    page_.resize(c.parentWidth, 300);
    TParentPanel panel(&page_);
    panel.SetWidthKey(std::to_string(c.percent) + "%");
    EXPECT_EQ(panel.WidthPercent(), c.percent);
    EXPECT_EQ(panel.width(), c.expectedWidth) << c.percent << "% of " << c.parentWidth;
    // Only the width key was given, so the height keeps its initial 50.
    EXPECT_EQ(panel.height(), 50) << "the height is not a percentage";
  }
}

TEST_F(ParentPanelTest, PercentHeightFollowsTheParentOnApply) {
  page_.resize(400, 300);
  TParentPanel panel(&page_);
  panel.SetHeightKey("25%");
  // 300 div 100 = 3, and 3 × 25 = 75. After the resize, 640 div 100 = 6 gives 150.
  EXPECT_EQ(panel.height(), 75);
  page_.resize(400, 640);
  panel.ApplyPercentSize();
  EXPECT_EQ(panel.height(), 150);
  EXPECT_EQ(panel.ReferenceBounds().height, 150);
  EXPECT_EQ(panel.width(), 100);
}

TEST_F(ParentPanelTest, ParentWithoutWidthLeavesTheSize) {
  page_.resize(0, 300);
  TParentPanel panel(&page_);
  panel.SetWidthKey("50%");
  EXPECT_EQ(panel.WidthPercent(), 50);
  // The share is stored, but a parent of zero width leaves the size as made.
  EXPECT_EQ(panel.width(), 100);
}

TEST_F(ParentPanelTest, PlainNumberSetsTheSizeAndEndsPercentSizing) {
  page_.resize(800, 600);
  TParentPanel panel(&page_);
  panel.SetWidthKey("50%");
  panel.SetWidthKey("120");
  // A percent of 0 marks the panel as no longer percent-sized, so the later ApplyPercentSize keeps
  // 120.
  EXPECT_EQ(panel.WidthPercent(), 0);
  EXPECT_EQ(panel.width(), 120);
  page_.resize(1000, 600);
  panel.ApplyPercentSize();
  EXPECT_EQ(panel.width(), 120);
}

TEST_F(ParentPanelTest, PercentTextMustBeAWholeNumber) {
  TParentPanel panel(&page_);
  EXPECT_THROW(panel.SetWidthKey("half%"), ConversionError);
  EXPECT_THROW(panel.SetHeightKey("12.5%"), ConversionError);
  EXPECT_THROW(panel.SetHeightKey("tall"), ConversionError);
  // A failed key changes nothing about the size.
  EXPECT_EQ(panel.size(), QSize(100, 50));
}

TEST_F(ParentPanelTest, RecomputedShareRoundTripsThroughAResize) {
  page_.resize(800, 600);
  TParentPanel panel(&page_);
  panel.SetWidthKey("50%");
  panel.SetHeightKey("50%");
  ASSERT_EQ(panel.size(), QSize(400, 300));

  // The reader drags a splitter: the panel is 200 wide now.
  panel.SetBounds({0, 0, 200, 300});
  // 200 div (800 div 100) = 25. The height measures 300 div 6 = 50.
  panel.RecomputePercentSize();
  EXPECT_EQ(panel.WidthPercent(), 25);
  EXPECT_EQ(panel.HeightPercent(), 50);

  page_.resize(1200, 900);
  panel.ApplyPercentSize();
  // 1200 div 100 = 12, giving 12 × 25 = 300, and 900 div 100 = 9, giving 9 × 50 = 450. Measuring
  // again returns the same shares.
  EXPECT_EQ(panel.size(), QSize(300, 450));
  panel.RecomputePercentSize();
  EXPECT_EQ(panel.WidthPercent(), 25);
  EXPECT_EQ(panel.HeightPercent(), 50);
}

TEST_F(ParentPanelTest, RecomputeLeavesPanelsOutsidePercentSizingAlone) {
  page_.resize(800, 600);
  TParentPanel panel(&page_);
  panel.SetBounds({0, 0, 300, 200});
  // A panel without a stored share is not given one by measuring.
  panel.RecomputePercentSize();
  EXPECT_EQ(panel.WidthPercent(), 0);
  EXPECT_EQ(panel.HeightPercent(), 0);
}

TEST_F(ParentPanelTest, RecomputeInANarrowParentKeepsTheShare) {
  page_.resize(800, 600);
  TParentPanel panel(&page_);
  panel.SetWidthKey("40%");
  page_.resize(90, 600);  // 90 div 100 = 0: no share can be measured
  // With no whole hundredth in 90 pixels, the stored 40 is kept rather than divided by zero.
  panel.RecomputePercentSize();
  EXPECT_EQ(panel.WidthPercent(), 40);

  page_.resize(800, 600);
  panel.SetBounds({0, 0, 3, 50});  // less than 1% of 800
  // 3 div 8 is 0, but the share is kept at 1 so the panel does not fall out of percent sizing.
  panel.RecomputePercentSize();
  EXPECT_EQ(panel.WidthPercent(), 1) << "stays percentage-sized";
}

TEST_F(ParentPanelTest, ColourPaintsTheBackground) {
  TParentPanel panel(&page_);
  // A hex colour turns on background filling, so the panel's middle pixel shows it. A colour name
  // is rejected.
  ASSERT_TRUE(Apply(panel, "color", "#102030"));
  EXPECT_TRUE(panel.autoFillBackground());
  EXPECT_EQ(Rendering(panel).pixelColor(50, 25), QColor(0x10, 0x20, 0x30));
  EXPECT_THROW(Apply(panel, "color", "red"), ConversionError);
}

TEST_F(ParentPanelTest, ActionIsKeptAndUnknownKeysAreIgnored) {
  TParentPanel panel(&page_);
  EXPECT_TRUE(Apply(panel, "action", "html_load*view*a.htm"));
  EXPECT_EQ(panel.Action(), "html_load*view*a.htm");
  // Caption and max_width are not keys of this kind, so they are reported as not applied.
  EXPECT_FALSE(Apply(panel, "caption", "text"));
  EXPECT_FALSE(Apply(panel, "max_width", "10"));
}

}  // namespace
}  // namespace folio::test
