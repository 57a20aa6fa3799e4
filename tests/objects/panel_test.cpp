/*
 * Tests how panels, parent panels and splitters place and show themselves. Centring comes from "*"
 * in the anchor key: the outer sizes are halved and truncated toward zero, then applied again on
 * CenterInParent or on a parent resize. ShowOrHide remembers the position at hiding and restores
 * it on showing, and a docked panel gives back its room while hidden. The visible_ex key hides
 * through the same toggle once AfterKeys runs. Other tests cover size limits, the caption key that
 * paints nothing, and the left double-click action.
 */
#include <QApplication>
#include <QMouseEvent>
#include <gmock/gmock.h>

#include "core/base/values.h"
#include "objects/parent_panel.h"
#include "objects/sk_panel.h"
#include "objects/sk_splitter.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using PanelTest = ObjectsTest;

// One centring case: the parent's size, the panel's bounds, which axes centre, and the expected
// top-left corner.
struct CentringCase {
  QSize parent;
  QRect panel;
  bool horizontally;
  bool vertically;
  QPoint expected;
};

// Each expected corner is (parent − panel) / 2 with C++ truncation. For example, (400 − 100) / 2 =
// 150 and (300 − 50) / 2 = 125.
TEST_F(PanelTest, CenterInParentUsesOuterSizesAndTruncatesTowardsZero) {
  const CentringCase cases[] = {
      {{400, 300}, {7, 9, 100, 50}, true, true, {150, 125}},
      {{401, 301}, {7, 9, 100, 50}, true, true, {150, 125}},  // halves are dropped
      {{100, 100}, {7, 9, 151, 31}, true, true, {-25, 34}},   // -51 / 2 is -25, not -26
      {{400, 300}, {7, 9, 100, 50}, true, false, {150, 9}},   // top kept
      {{400, 300}, {7, 9, 100, 50}, false, true, {7, 125}},   // left kept
      {{400, 300}, {7, 9, 100, 50}, false, false, {7, 9}},    // not centring: stays
  };
  for (const CentringCase& c : cases) {
    page_.resize(c.parent);
    // A new panel for each case, so no centring flags carry over from the previous case.
    TSkPanel panel(&page_);
    panel.SetBounds(c.panel);
    panel.SetCentring(c.horizontally, c.vertically);
    EXPECT_EQ(panel.pos(), c.expected) << c.parent.width() << "x" << c.parent.height() << " panel "
                                       << c.panel.width() << "x" << c.panel.height();
    EXPECT_EQ(panel.size(), c.panel.size());
    // Centring writes the new corner into the reference bounds too, not only the widget's
    // position.
    EXPECT_EQ(panel.ReferenceBounds().x, c.expected.x()) << "centring sets the reference bounds";
  }
}

// Panels and parent panels centre themselves the same way.
template <class T>
class CentringTest : public ObjectsTest {};
using CentringKinds = ::testing::Types<TSkPanel, TParentPanel>;
// Each typed test runs once for TSkPanel and once for TParentPanel.
TYPED_TEST_SUITE(CentringTest, CentringKinds);

TYPED_TEST(CentringTest, AnchorWithFreeDirectionsCentresAndRelayoutCentresAgain) {
  TypeParam both(&this->page_);
  both.SetBounds({10, 20, 100, 60});
  // A "*" in the first two places lets that axis centre: (400 − 100) / 2 = 150 and (300 − 60) / 2
  // = 120.
  ASSERT_TRUE(this->Apply(both, "anchor", "* * * *"));
  EXPECT_TRUE(both.CentresHorizontally());
  EXPECT_TRUE(both.CentresVertically());
  EXPECT_EQ(both.pos(), QPoint(150, 120));

  TypeParam sideways(&this->page_);
  sideways.SetBounds({10, 20, 100, 60});
  // Only the left is free, so x centres at 150 while the top is fixed at 5.
  ASSERT_TRUE(this->Apply(sideways, "anchor", "* 5 * *"));
  EXPECT_TRUE(sideways.CentresHorizontally());
  EXPECT_FALSE(sideways.CentresVertically());
  EXPECT_EQ(sideways.pos(), QPoint(150, 5));

  TypeParam fixed(&this->page_);
  ASSERT_TRUE(this->Apply(fixed, "anchor", "10 20 * *"));
  EXPECT_FALSE(fixed.CentresHorizontally() || fixed.CentresVertically());

  this->page_.resize(600, 500);  // hidden page: no resize events, as before the window shows
  // The centring axes are applied again: (600 − 100) / 2 = 250 and (500 − 60) / 2 = 220. The fixed
  // panel keeps the 10, 20 its anchor gave it.
  both.CenterInParent();
  sideways.CenterInParent();
  fixed.CenterInParent();
  EXPECT_EQ(both.pos(), QPoint(250, 220));
  EXPECT_EQ(sideways.pos(), QPoint(250, 5));
  EXPECT_EQ(fixed.pos(), QPoint(10, 20));
}

TYPED_TEST(CentringTest, CentredPanelFollowsItsParentWhenItIsResized) {
  // This container is shown, unlike the page, so its resize sends events the centred child reacts
  // to.
  TSkPanel container(nullptr);
  container.resize(400, 300);
  container.show();
  TypeParam panel(&container);
  panel.SetBounds({0, 0, 100, 50});
  ASSERT_TRUE(this->Apply(panel, "anchor", "* * * *"));
  container.resize(601, 500);
  // Delivers the resize: (601 − 100) / 2 = 250 with the half dropped, and (500 − 50) / 2 = 225.
  QApplication::processEvents();
  EXPECT_EQ(panel.pos(), QPoint(250, 225));
}

TEST_F(PanelTest, BadAnchorNumberIsAConversionError) {
  TSkPanel panel(&page_);
  // Anchor numbers and size limits must parse as numbers, and "*" is the only other word an anchor
  // place accepts here.
  EXPECT_THROW(Apply(panel, "anchor", "10 x * *"), ConversionError);
  EXPECT_THROW(Apply(panel, "min_width", "wide"), ConversionError);
}

// Panels and splitters share the toggle; both must bring the control back where
// it was hidden.
template <class T>
class ShowOrHideTest : public ObjectsTest {};
using ToggledKinds = ::testing::Types<TSkPanel, TSkSplitter>;
TYPED_TEST_SUITE(ShowOrHideTest, ToggledKinds);

TYPED_TEST(ShowOrHideTest, RestoresThePositionRememberedAtHidingAfterAMove) {
  TypeParam control(&this->page_);
  // No alignment, so docking does not move the control and only the toggle sets its place.
  control.SetAlign(ControlAlign::None);
  control.SetBounds({30, 40, 20, 20});

  control.ShowOrHide();
  EXPECT_TRUE(control.isHidden());
  control.SetBounds({5, 6, 20, 20});  // moved while hidden
  control.ShowOrHide();
  EXPECT_FALSE(control.isHidden());
  // The position remembered at hiding wins over the move made while hidden.
  EXPECT_EQ(control.pos(), QPoint(30, 40));
  EXPECT_EQ(control.size(), QSize(20, 20));
}

TYPED_TEST(ShowOrHideTest, HiddenByOtherMeansComesBackAtTheLastRememberedPosition) {
  TypeParam control(&this->page_);
  control.SetAlign(ControlAlign::None);
  control.SetBounds({30, 40, 20, 20});
  // Plain hide() bypasses the toggle, so nothing is remembered and the next show uses the initial
  // (0, 0).
  control.hide();
  control.ShowOrHide();
  EXPECT_FALSE(control.isHidden());
  EXPECT_EQ(control.pos(), QPoint(0, 0)) << "nothing was ever remembered";

  control.ShowOrHide();  // remembers (0, 0) ...
  control.SetBounds({70, 80, 20, 20});
  control.show();  // ... shown some other way and moved
  control.hide();
  // The toggle sees the control hidden and puts it back at (0, 0), its last remembered place, not
  // at the (70, 80) set in between.
  control.ShowOrHide();
  EXPECT_EQ(control.pos(), QPoint(0, 0));
}

TEST_F(PanelTest, HidingADockedPanelGivesItsRoomBack) {
  TSkPanel side(&page_);
  side.SetBounds({0, 0, 100, 10});
  // Docked left, the panel's height is stretched to the page's 300, and the client panel gets the
  // remaining 300 of the width.
  side.SetAlign(ControlAlign::Left);
  TSkPanel rest(&page_);
  rest.SetAlign(ControlAlign::Client);
  ASSERT_EQ(rest.geometry(), QRect(100, 0, 300, 300));

  side.ShowOrHide();
  // While hidden, the docked panel takes no room, so the client panel fills all 400.
  EXPECT_EQ(rest.geometry(), QRect(0, 0, 400, 300));
  side.ShowOrHide();
  EXPECT_EQ(side.geometry(), QRect(0, 0, 100, 300));
  EXPECT_EQ(rest.geometry(), QRect(100, 0, 300, 300));
}

TEST_F(PanelTest, VisibleCommandDocksPanelsThatAppear) {
  // The "visible" command belongs to the engine's set, which this fixture does not register by
  // default.
  RegisterEngineCommands(commands_);
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n[top]\ntype=panel\nalign=top\nheight=40\n"
      "[one]\ntype=panel\nalign=client\n[two]\ntype=panel\nalign=client\nvisible=0\n");
  window_.SetClientSize(400, 300);
  engine.RunAction("visible*one*0//visible*two*1");
  // Two appears and is docked as client below the 40-pixel top panel: 300 − 40 = 260.
  EXPECT_EQ(engine.GetControl("two")->Widget()->geometry(), QRect(0, 40, 400, 260));
}

TEST_F(PanelTest, CentredPanelShownAgainIsCentredInItsParentAsItIsNow) {
  TSkPanel panel(&page_);
  panel.SetBounds({0, 0, 100, 100});
  ASSERT_TRUE(Apply(panel, "anchor", "* * * *"));
  panel.ShowOrHide();
  page_.resize(800, 600);
  panel.ShowOrHide();
  // Centred against the page's new size: (800 − 100) / 2 = 350 and (600 − 100) / 2 = 250.
  EXPECT_EQ(panel.pos(), QPoint(350, 250));
}

struct VisibleExCase {
  // A null value means the key is not applied at all.
  const char* value;  // nullptr: no key
  bool hidden;
};

TEST_F(PanelTest, VisibleExHidesThroughTheToggleAfterTheLastKey) {
  // Only the false words keep the panel shown. Any other value hides it, the empty one included.
  const VisibleExCase cases[] = {
      {nullptr, false}, {"0", false},  {"false", false}, {"1", true},
      {"TRUE", true},   {"yes", true}, {"", true},
  };
  for (const VisibleExCase& c : cases) {
    TSkPanel panel(&page_);
    panel.SetBounds({30, 40, 50, 50});
    if (c.value != nullptr) {
      ASSERT_TRUE(Apply(panel, "visible_ex", c.value));
    }
    // Hiding is deferred to AfterKeys, so it goes through the toggle and remembers the position at
    // that moment.
    FinishKeys(panel);
    const std::string label = c.value != nullptr ? c.value : "(no key)";
    EXPECT_EQ(panel.isHidden(), c.hidden) << label;
    // (30, 40) is remembered only when the toggle hid the panel. Otherwise the remembered point
    // stays at its initial (0, 0).
    EXPECT_EQ(panel.RememberedPosition(), c.hidden ? QPoint(30, 40) : QPoint(0, 0)) << label;
  }
}

TEST_F(PanelTest, VisibleExRemembersWhereTheLaterKeysPutThePanel) {
  TSkPanel panel(&page_);
  panel.SetBounds({0, 0, 100, 100});
  ASSERT_TRUE(Apply(panel, "visible_ex", "1"));
  // The anchor comes after visible_ex, yet the hide in AfterKeys remembers the position the anchor
  // gave.
  ASSERT_TRUE(Apply(panel, "anchor", "20 30 * *"));
  FinishKeys(panel);
  EXPECT_TRUE(panel.isHidden());
  panel.ShowOrHide();
  EXPECT_EQ(panel.pos(), QPoint(20, 30));
}

TEST_F(PanelTest, CaptionKeyIsAcceptedAndNeverShown) {
  TSkPanel plain(&page_);
  TSkPanel captioned(&page_);
  for (TSkPanel* panel : {&plain, &captioned}) panel->SetBounds({0, 0, 120, 40});
  ASSERT_TRUE(Apply(captioned, "caption", "Заголовок панели"));
  FinishKeys(captioned);
  // The two renderings have no differing pixel, so the caption is not drawn.
  EXPECT_TRUE(InkBetween(Rendering(plain), Rendering(captioned)).isEmpty());
}

TEST_F(PanelTest, SizeLimitsHoldAndZeroMaximumMeansNone) {
  TSkPanel panel(&page_);
  panel.SetBounds({0, 0, 50, 50});
  // The width of 50 is raised to the new minimum at once, and the reference bounds follow.
  ASSERT_TRUE(Apply(panel, "min_width", "80"));
  EXPECT_EQ(panel.width(), 80) << "brought inside the new limit at once";
  EXPECT_EQ(panel.ReferenceBounds().width, 80);
  ASSERT_TRUE(Apply(panel, "max_width", "120"));
  panel.SetBounds({0, 0, 500, 10});
  EXPECT_EQ(panel.width(), 120);
  ASSERT_TRUE(Apply(panel, "min_height", "30"));
  // The height of 10 from the last SetBounds is raised to the new minimum of 30.
  EXPECT_EQ(panel.height(), 30);
  ASSERT_TRUE(Apply(panel, "max_width", "0"));
  panel.SetBounds({0, 0, 500, 40});
  // A maximum of 0 removes the limit, so a width of 500 is kept.
  EXPECT_EQ(panel.width(), 500);
}

TEST_F(PanelTest, LeftDoubleClickRunsTheAction) {
  TSkPanel panel(&page_);
  int clicks = 0;
  panel.onClick = [&clicks](TSkObject&) { ++clicks; };
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&panel, &event);
  }
  // Only the left-button double click counts. The right one does not run the action.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace folio::test
