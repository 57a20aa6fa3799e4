// Image maps in the light renderer: an area of a picture is a link, clicked,
// hovered and hinted as one, on pictures drawn at their own size or scaled.

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>
#include <gmock/gmock.h>

#include "html_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;

void SendMouse(HtmlDisplay& display, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, display.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(display.viewport(), &event);
}

// The bounding box of the pixels of one colour in the view.
QRect AreaOfColour(HtmlDisplay& display, const QColor& colour) {
  const QImage image = display.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour.rgb()) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

class HtmlImageMapTest : public HtmlTest {};

TEST_F(HtmlImageMapTest, AreasAreLinksWithAHandAndTheirTitleOnPicturesOfAnySize) {
  // Two pictures of 200 x 100 on one map, the green one drawn at half size; the
  // areas: a rectangle over the left half's top, a circle right of the middle.
  OpenManual(
      {{"board.htm", Page("Board",
                          "<p>Board:</p><p><img src=\"red.png\" usemap=\"#b\"> "
                          "<img src=\"green.png\" width=\"100\" height=\"50\" usemap=\"#B\"></p>"
                          "<map name=\"b\"><area shape=\"rect\" coords=\"0,0,100,50\" href=\"left.htm\" "
                          "title=\"Левая половина\"><area shape=circle coords=\"150,50,20\" "
                          "href=\"pics\\big.png\" alt=\"Круг\"></map><p>plain words</p>")},
       {"red.png", Png(Qt::red, 200, 100)},
       {"green.png", Png(Qt::green, 200, 100)},
       {"plain.htm", Page("Plain", "<p><img src=\"red.png\"></p>")}});
  auto view = ShownView(500, 300);
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("board.htm");
  QApplication::processEvents();
  std::vector<std::string> clicked, hovered;
  display.onLinkClick = [&clicked](const std::string& target) {
    clicked.push_back(target);
    return true;
  };
  display.onLinkHover = [&hovered](const std::string& target) { hovered.push_back(target); };
  const QRect red = AreaOfColour(display, Qt::red);
  const QRect green = AreaOfColour(display, Qt::green);
  ASSERT_EQ(red.size(), QSize(200, 100));
  ASSERT_EQ(green.size(), QSize(100, 50));
  const Qt::CursorShape before = display.viewport()->cursor().shape();

  struct Case {
    QPoint at;
    std::string link;  // empty: no area
    QString tip;
  };
  const std::vector<Case> cases = {
      {red.topLeft() + QPoint(20, 20), "left.htm", QStringLiteral("Левая половина")},
      {red.topLeft() + QPoint(150, 50), "pics\\big.png", QStringLiteral("Круг")},
      {red.topLeft() + QPoint(190, 95), "", {}},  // on the picture, on no area
      {green.topLeft() + QPoint(10, 10), "left.htm", QStringLiteral("Левая половина")},
      {green.topLeft() + QPoint(75, 25), "pics\\big.png", QStringLiteral("Круг")},  // (150, 50) scaled
      {green.topLeft() + QPoint(60, 10), "", {}},                                   // (120, 20): outside both
  };
  for (const Case& c : cases) {
    clicked.clear();
    hovered.clear();
    SendMouse(display, QEvent::MouseMove, c.at, Qt::NoButton);
    SendMouse(display, QEvent::MouseButtonPress, c.at, Qt::LeftButton);
    SendMouse(display, QEvent::MouseButtonRelease, c.at, Qt::NoButton);
    if (c.link.empty()) {
      EXPECT_THAT(clicked, ::testing::IsEmpty()) << c.at.x() << "," << c.at.y();
      EXPECT_EQ(display.viewport()->cursor().shape(), before);
    } else {
      EXPECT_THAT(clicked, ElementsAre(c.link)) << c.at.x() << "," << c.at.y();
      EXPECT_THAT(hovered, ElementsAre(c.link));
      EXPECT_EQ(display.viewport()->cursor().shape(), Qt::PointingHandCursor);
      EXPECT_EQ(QToolTip::text(), c.tip);
    }
    SendMouse(display, QEvent::MouseMove, QPoint(2, display.viewport()->height() - 2), Qt::NoButton);
    EXPECT_EQ(display.viewport()->cursor().shape(), before) << "the hand goes with the area";
  }

  // A press on an area that ends elsewhere follows nothing.
  clicked.clear();
  SendMouse(display, QEvent::MouseButtonPress, red.topLeft() + QPoint(20, 20), Qt::LeftButton);
  SendMouse(display, QEvent::MouseButtonRelease, red.topLeft() + QPoint(190, 95), Qt::NoButton);
  EXPECT_THAT(clicked, ::testing::IsEmpty());

  // The next page's picture has no map.
  display.LoadFile("plain.htm");
  QApplication::processEvents();
  const QRect plain = AreaOfColour(display, Qt::red);
  SendMouse(display, QEvent::MouseButtonPress, plain.topLeft() + QPoint(20, 20), Qt::LeftButton);
  SendMouse(display, QEvent::MouseButtonRelease, plain.topLeft() + QPoint(20, 20), Qt::NoButton);
  EXPECT_THAT(clicked, ::testing::IsEmpty());
}

}  // namespace
}  // namespace folio::test
