// Animated GIFs in pages play, and stop when the page changes.

#include <QApplication>
#include <QElapsedTimer>
#include <gmock/gmock.h>

#include "html_fixture.h"

namespace folio::test {
namespace {

// An 8 x 8 GIF of two frames, red then blue, 40 ms each, looping (made with
// ImageMagick: convert -delay 4 -size 8x8 xc:red xc:blue -loop 0).
const std::string kRedBlueGif(
    "\x47\x49\x46\x38\x39\x61\x08\x00\x08\x00\xf0\x00\x00\xff\x00\x00\x00\x00\x00\x21\xf9\x04\x00\x04\x00"
    "\x00\x00\x21\xff\x0b\x4e\x45\x54\x53\x43\x41\x50\x45\x32\x2e\x30\x03\x01\x00\x00\x00\x2c\x00\x00\x00"
    "\x00\x08\x00\x08\x00\x00\x02\x07\x84\x8f\xa9\xcb\xed\x5d\x00\x00\x21\xf9\x04\x00\x04\x00\x00\x00\x2c"
    "\x00\x00\x00\x00\x08\x00\x08\x00\x80\x00\x00\xff\x00\x00\x00\x02\x07\x84\x8f\xa9\xcb\xed\x5d\x00\x00"
    "\x3b",
    101);

class HtmlAnimatedPictureTest : public HtmlTest {};

TEST_F(HtmlAnimatedPictureTest, AnAnimatedGifPlaysUntilThePageChanges) {
  // The still GIF: the animated one's first frame alone (its header, colour
  // table, first image and the end).
  std::string still = kRedBlueGif.substr(0, 19) + kRedBlueGif.substr(46, 19) + ";";
  OpenManual({{"anim.htm", Page("A", "<p><img src=\"anim.gif\" width=\"40\" height=\"40\"></p>")},
              {"still.htm", Page("S", "<p><img src=\"still.gif\" width=\"40\" height=\"40\"></p>")},
              {"anim.gif", kRedBlueGif},
              {"still.gif", still}});
  auto view = ShownView();
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("anim.htm");
  QApplication::processEvents();
  EXPECT_EQ(display.RunningMovies(), 1);

  // Both frames are seen on screen, drawn at the page's size.
  bool sawRed = false, sawBlue = false;
  QElapsedTimer clock;
  clock.start();
  while (!(sawRed && sawBlue) && clock.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    const QImage shown = display.viewport()->grab().toImage();
    sawRed = sawRed || CountPixels(shown, Qt::red) == 40 * 40;
    sawBlue = sawBlue || CountPixels(shown, Qt::blue) == 40 * 40;
  }
  EXPECT_TRUE(sawRed);
  EXPECT_TRUE(sawBlue);

  // Another page: no movie runs any more; a still GIF gets none.
  display.LoadFile("still.htm");
  QApplication::processEvents();
  EXPECT_EQ(display.RunningMovies(), 0);
  EXPECT_EQ(CountPixels(display.viewport()->grab().toImage(), Qt::red), 40 * 40);
  display.LoadFile("anim.htm");
  QApplication::processEvents();
  EXPECT_EQ(display.RunningMovies(), 1);
  display.ShowText("<p>text</p>", "");
  EXPECT_EQ(display.RunningMovies(), 0);
}

}  // namespace
}  // namespace folio::test
