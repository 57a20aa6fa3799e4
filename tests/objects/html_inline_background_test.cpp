// Background pictures of inline elements are not tiled over their text; those of
// the page, tables and cells stay.

#include <QApplication>
#include <gmock/gmock.h>

#include "html_fixture.h"

namespace folio::test {
namespace {

// Uses the manual archive and shown view from HtmlTest.
class HtmlInlineBackgroundTest : public HtmlTest {};

TEST_F(HtmlInlineBackgroundTest, InlineBackgroundPicturesAreDroppedBoxBackgroundsStay) {
  // Three kinds of inline background: an inline style on a link, the "background" shorthand on a
  // span, and a class rule from the page's style sheet.
  const std::string inlineOnes =
      "<p>Before <a href=\"x.htm\" style=\"background-image: url(tile.png)\">a link with an icon</a> and "
      "<span style=\"background: url('tile.png') no-repeat\">a span on a picture</span> after.</p>"
      "<p><a class=\"iconic\" href=\"y.htm\">a link of a class</a></p>";
  // inline.htm is written without Page, so its style sheet sits in the head and the text is not
  // converted to Windows-1251.
  OpenManual({{"inline.htm",
               "<html><head><style>.iconic { background-image: url(tile.png) }</style></head>"
               "<body>" +
                   inlineOnes + "</body></html>"},
              {"cell.htm", Page("C",
                                "<table><tr><td style=\"background-image: url(tile.png)\" width=\"60\" "
                                "height=\"40\">cell</td></tr></table>")},
              {"body.htm", "<html><body background=\"tile.png\"><p>On the page's picture</p></body></html>"},
              {"tile.png", Png(Qt::red, 4, 4)}});
  // The view must be shown for the display to lay the page out and for grab() to return painted
  // pixels.
  auto view = ShownView(400, 200);
  HtmlDisplay& display = LightDisplay(view->Display());

  display.LoadFile("inline.htm");
  QApplication::processEvents();
  // tile.png is solid red, so any tiling behind inline text would leave red pixels; the count must
  // be zero.
  EXPECT_EQ(CountPixels(display.viewport()->grab().toImage(), Qt::red), 0);
  EXPECT_THAT(display.document()->toPlainText().toStdString(), ::testing::HasSubstr("a link with an icon"));
  QTextCursor inLink(display.document());
  // The cursor is set one character into "icon", so its rectangle lies inside the link's text.
  inLink.setPosition(display.document()->find("icon").selectionStart() + 1);
  EXPECT_EQ(display.anchorAt(display.cursorRect(inLink).center()), QStringLiteral("x.htm"))
      << "the link stays a link";

  // Both pages are loaded into the same display that showed the inline page.
  for (const char* page : {"cell.htm", "body.htm"}) {
    display.LoadFile(page);
    QApplication::processEvents();
    // A single 4 × 4 tile gives 16 pixels, so more than 400 shows that the picture is repeated
    // over the 60 × 40 cell or over the page.
    EXPECT_GT(CountPixels(display.viewport()->grab().toImage(), Qt::red), 400) << page;
  }
}

}  // namespace
}  // namespace folio::test
