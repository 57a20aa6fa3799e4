// The enlarged picture window's caption file and sizing rule.

#include "core/kinds/picture_window.h"

#include <gtest/gtest.h>

#include "geometry_print.h"

namespace folio {
namespace {

TEST(PictureWindowTest, CaptionFileReplacesTheExtension) {
  // The extension after the last dot of the file name becomes ".cap", a name without one gets
  // ".cap" appended, and dots in folder names such as "v1.2" are not taken for an extension.
  EXPECT_EQ(CaptionFileName("/m/pics/board.jpg"), "/m/pics/board.cap");
  EXPECT_EQ(CaptionFileName("pics\\v1.2\\board"), "pics\\v1.2\\board.cap");
  EXPECT_EQ(CaptionFileName("a.b.PNG"), "a.b.cap");
}

TEST(PictureWindowTest, CaptionIsTheFirstLine) {
  EXPECT_EQ(CaptionFromFile("Power board\r\nsecond line\r\n"), "Power board");
  EXPECT_EQ(CaptionFromFile("only\n"), "only");
  EXPECT_EQ(CaptionFromFile("lone cr\rnext"), "lone cr");
  // A file whose first line is blank still gives a caption, the empty one; only an empty file
  // gives no caption at all.
  EXPECT_EQ(CaptionFromFile("\r\nafter a blank first line"), "");
  EXPECT_EQ(CaptionFromFile(""), std::nullopt);
}

// The needed size is page plus frame plus one in each direction: 100 + 16 + 1 = 117 wide and 80 +
// 50 + 1 = 131 high.
TEST(PictureWindowTest, NeedsThePagePlusTheFramePlusOne) {
  // Window 250 x 200 whose view has a 234 x 150 client area: a frame of 16 x 50.
  const Size window{250, 200};
  const Size client{234, 150};
  // With this screen, a 1007 x 687 page needs exactly 1024 x 738, so a needed size equal to the
  // screen still fits.
  const Size screen{1024, 738};
  const struct {
    const char* what;
    Size page;
    Size needed;
    bool fits;
  } cases[] = {
      {"small picture: needs less than the window has", {100, 80}, {117, 131}, true},
      {"fits exactly", {1007, 687}, {1024, 738}, true},
      {"one pixel too wide", {1008, 687}, {1025, 738}, false},
      {"one pixel too high", {1007, 688}, {1024, 739}, false},
  };
  for (const auto& c : cases) {
    const PictureWindowFit fit = FitPictureWindow(c.page, window, client, screen);
    EXPECT_EQ(fit.needed, c.needed) << c.what;
    EXPECT_EQ(fit.fitsScreen, c.fits) << c.what;
  }
}

}  // namespace
}  // namespace folio
