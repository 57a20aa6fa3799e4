/*
 * Checks the speed button's pressed state as set by toggles, keys and clicks. A button with no
 * group springs back after a click. Buttons that share a group number under one parent act as a
 * radio group. Describe reports the state. Screen keys link a button to a tree and attach a pop-up
 * menu. Most tests build buttons directly on the fixture's page, while the last builds a whole
 * screen from section text.
 */
#include <QMenu>
#include <gmock/gmock.h>

#include "core/base/values.h"
#include "objects/sk_speed_button.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using SpeedButtonTest = ObjectsTest;

TEST_F(SpeedButtonTest, ToggleDownFlipsThePressedState) {
  TSkSpeedButton button(&page_);
  EXPECT_FALSE(button.Pressed());
  // Each toggle flips the state whatever it was, starting from released.
  button.ToggleDown();
  EXPECT_TRUE(button.Pressed());
  button.ToggleDown();
  EXPECT_FALSE(button.Pressed());

  // "spbutton_down" presses (its state defaults to true); the next toggle releases.
  button.SetPressed(true);
  button.ToggleDown();
  EXPECT_FALSE(button.Pressed());
}

TEST_F(SpeedButtonTest, DownKeyDefaultsToReleased) {
  TSkSpeedButton button(&page_);
  // Only "1" and "true" press. Any other text, the empty string included, releases without an
  // error.
  for (const auto& [value, pressed] : std::vector<std::pair<const char*, bool>>{
           {"1", true}, {"maybe", false}, {"true", true}, {"", false}, {"1", true}, {"0", false}}) {
    ASSERT_TRUE(Apply(button, "down", value));
    EXPECT_EQ(button.Pressed(), pressed) << value;
  }
}

TEST_F(SpeedButtonTest, ClickRunsTheActionAndAButtonWithoutGroupSpringsBack) {
  TSkSpeedButton button(&page_);
  int clicks = 0;
  button.onClick = [&clicks](TSkObject&) { ++clicks; };
  // With no group, the click runs onClick and the button comes back released.
  button.click();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.Pressed());

  button.SetPressed(true);  // pressed by an action: a click leaves it so
  button.click();
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(button.Pressed());
}

TEST_F(SpeedButtonTest, GroupIsARadioGroupUnderOneParent) {
  QWidget otherParent;
  // elsewhere shares group 1 but has another parent. loner is alone in group 2.
  TSkSpeedButton a(&page_), b(&page_), c(&page_), loner(&page_), elsewhere(&otherParent);
  for (TSkSpeedButton* button : {&a, &b, &c}) ASSERT_TRUE(Apply(*button, "group", "1"));
  ASSERT_TRUE(Apply(loner, "group", "2"));
  ASSERT_TRUE(Apply(elsewhere, "group", "1"));
  loner.SetPressed(true);
  elsewhere.SetPressed(true);

  a.click();
  EXPECT_TRUE(a.Pressed());
  // Clicking b releases a, since both sit in group 1 under the page.
  b.click();
  EXPECT_FALSE(a.Pressed());
  EXPECT_TRUE(b.Pressed());
  b.click();
  EXPECT_TRUE(b.Pressed()) << "clicking the pressed button of a group keeps it pressed";
  EXPECT_TRUE(loner.Pressed()) << "another group is not touched";
  EXPECT_TRUE(elsewhere.Pressed()) << "the same group under another parent is not touched";

  c.SetPressed(true);  // a key or command presses as a click does
  // SetPressed on c releases b just as a click would.
  EXPECT_FALSE(b.Pressed());
  EXPECT_TRUE(c.Pressed());
  c.ToggleDown();  // and may release the last pressed one
  EXPECT_FALSE(a.Pressed() || b.Pressed() || c.Pressed());
}

TEST_F(SpeedButtonTest, ToggleStateFollowsClicksAndGroupPartners) {
  TSkSpeedButton a(&page_), b(&page_);
  for (TSkSpeedButton* button : {&a, &b}) ASSERT_TRUE(Apply(*button, "group", "3"));
  a.ToggleDown();
  // b's click released a, so a's next toggle reads released and presses it, which releases its
  // partner b.
  b.click();  // releases a
  a.ToggleDown();
  EXPECT_TRUE(a.Pressed()) << "the toggle presses the button the reader sees released";
  EXPECT_FALSE(b.Pressed());
}

TEST_F(SpeedButtonTest, GroupMustBeAWholeNumber) {
  TSkSpeedButton button(&page_);
  // A group that is not a whole number throws ConversionError instead of returning false.
  EXPECT_THROW(Apply(button, "group", "one"), ConversionError);
}

TEST_F(SpeedButtonTest, DescribeReportsThePressedState) {
  TSkSpeedButton button(&page_);
  ASSERT_TRUE(Apply(button, "caption", "Вперёд"));
  button.SetPressed(true);
  QJsonObject out;
  button.Describe(out);
  EXPECT_EQ(out["caption"].toString(), QStringLiteral("Вперёд"));
  // The pressed state is reported under the key "checked", next to the caption.
  EXPECT_TRUE(out["checked"].toBool());
}

// A pop-up menu kind that is a real menu, standing in for the later class.
class TestMenu : public QMenu, public TSkObject {
 public:
  explicit TestMenu(QWidget* parent) : QMenu(parent), TSkObject(this, ObjectKind::PopMenu) {}
};

TEST_F(SpeedButtonTest, LinksNameTheButtonOnTheTreeAndAttachTheMenu) {
  // Registered before the build, so pop_menu sections create a TestMenu.
  kinds_.Register(ObjectKind::PopMenu, [](QWidget* parent) -> TSkObject* { return new TestMenu(parent); });
  TSkStract& engine = BuildScreen(
      "[main]\ntype=form\n"
      "[mnuGo]\ntype=pop_menu\n"
      "[tvContents]\ntype=tree\n"
      "[btnNext]\ntype=sp_button\nbut_next_tree=tvContents\nmenu=mnuGo\n"
      "[btnPrev]\ntype=sp_button\nbut_prev_tree=TVCONTENTS\nmenu=mnuMissing\n");
  QuietLookups quiet(engine);
  QWidget* tree = engine.GetComponent("tvContents", ObjectKind::Tree)->Widget();
  // Tree names are matched without case, so TVCONTENTS reaches tvContents. Each button's name is
  // stored on the tree as a property.
  EXPECT_EQ(tree->property(kNextButtonProperty).toString(), QStringLiteral("btnNext"));
  EXPECT_EQ(tree->property(kPrevButtonProperty).toString(), QStringLiteral("btnPrev"));

  auto* next = engine.Find<TSkSpeedButton>("btnNext", ObjectKind::SpeedButton);
  auto* prev = engine.Find<TSkSpeedButton>("btnPrev", ObjectKind::SpeedButton);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(prev, nullptr);
  // A found menu is attached in MenuButtonPopup mode.
  EXPECT_EQ(next->menu(), engine.GetComponent("mnuGo", ObjectKind::PopMenu)->Widget());
  EXPECT_EQ(next->popupMode(), QToolButton::MenuButtonPopup);
  // A missing menu leaves none attached but keeps its name. One message names it.
  EXPECT_EQ(prev->menu(), nullptr);
  EXPECT_EQ(prev->MenuName(), "mnuMissing");
  ASSERT_EQ(platform_.Recorded().Messages().size(), 1u);
  EXPECT_THAT(platform_.Recorded().Messages()[0].text, ::testing::HasSubstr("mnuMissing"));
}

}  // namespace
}  // namespace folio::test
