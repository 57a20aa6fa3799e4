/*
 * Tests a button on the fixture's page. A click hands the button itself to its onClick action. The
 * "text_align" and "word_wrap" keys are judged by where the caption's ink lands and how tall it
 * is, and "transparent" is checked for its default.
 */
#include <gmock/gmock.h>

#include "objects/sk_button.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ButtonTest = ObjectsTest;

TEST_F(ButtonTest, ClickRunsTheAction) {
  TSkButton button(&page_);
  std::vector<TSkObject*> clicked;
  button.onClick = [&clicked](TSkObject& object) { clicked.push_back(&object); };
  button.click();
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], &button);
}

// The caption's ink: what a button with the caption paints beyond the same button
// without one.
QRect CaptionInk(TSkButton& button, const char* caption) {
  const QImage empty = Rendering(button);
  button.setText(QString::fromUtf8(caption));
  const QImage captioned = Rendering(button);
  // Clearing the caption again means each loop case compares against the same captionless
  // rendering.
  button.setText({});
  return InkBetween(empty, captioned);
}

TEST_F(ButtonTest, TextAlignPlacesTheCaption) {
  TSkButton button(&page_);
  button.SetBounds({0, 0, 300, 30});
  // Each case names the third of the 300-pixel width that should hold the ink's centre: 0 for x
  // 0..99, 1 for 100..199, 2 for 200..299. An unknown value like "sideways" is expected to centre.
  const std::pair<const char*, int> cases[] = {{"left", 0}, {"center", 1}, {"right", 2}, {"sideways", 1}};
  for (const auto& [value, third] : cases) {
    ASSERT_TRUE(Apply(button, "text_align", value));
    const QRect ink = CaptionInk(button, "Ok");
    ASSERT_FALSE(ink.isEmpty()) << value;
    // Integer division maps the centre to its third: a centre at x 150 gives 150 / 100 = 1.
    EXPECT_EQ(ink.center().x() / 100, third) << value << ": ink " << ink.left() << ".." << ink.right();
  }
}

TEST_F(ButtonTest, WordWrapBreaksTheCaptionIntoLines) {
  TSkButton button(&page_);
  // At 70 pixels wide the four-word caption cannot fit on one line once wrapping is on. The
  // 120-pixel height leaves room for the extra lines to show in the ink.
  button.SetBounds({0, 0, 70, 120});
  const char* caption = "one two three four";
  const int lineHeight = button.fontMetrics().height();

  ASSERT_TRUE(Apply(button, "word_wrap", "0"));
  EXPECT_LE(CaptionInk(button, caption).height(), lineHeight);
  ASSERT_TRUE(Apply(button, "word_wrap", "1"));
  EXPECT_GT(CaptionInk(button, caption).height(), lineHeight) << "more than one line";
}

TEST_F(ButtonTest, TransparentByDefault) {
  TSkButton button(&page_);
  EXPECT_TRUE(button.Transparent());
  ASSERT_TRUE(Apply(button, "transparent", "0"));
  EXPECT_FALSE(button.Transparent());
  ASSERT_TRUE(Apply(button, "transparent", "no"));
  EXPECT_TRUE(button.Transparent()) << "anything but a boolean word means the default";
}

}  // namespace
}  // namespace folio::test
