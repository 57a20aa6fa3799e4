// Fitting a picture to its parent between a minimum and a maximum scale.

#include "core/kinds/picture_fit.h"

#include <gtest/gtest.h>

#include "geometry_print.h"

namespace folio {
namespace {

// Worked first case: width gives k = 800/400 = 2, so 800×600, which is taller than 500. The height
// then sets k = 500/300, giving 667×500. Scales are fractions: 1.5 caps the size at 600×450. In
// the table, resample is false just where the size stays 400×300. With k = 10/3, the height 1·k ≈
// 3.33 is expected as 4, while the width 3·k must stay 10.
TEST(PictureFitTest, FitsByWidthThenHeightWithinTheScaleBounds) {
  const struct {
    const char* what;
    Size picture, parent;
    double minScale, maxScale;
    Size size;
    bool resample;
  } cases[] = {
      {"width gives k = 2, the height limit then k = 500 / 600",
       {400, 300},
       {800, 500},
       0,
       0,
       {667, 500},
       true},
      {"max_scale 150 caps k = 2", {400, 300}, {800, 1000}, 0, 1.5, {600, 450}, true},
      {"min_scale 100 raises k to 1 in a narrow parent", {400, 300}, {200, 1000}, 1.0, 0, {400, 300}, false},
      {"min_scale 100, then the height limit lowers it again",
       {400, 300},
       {200, 150},
       1.0,
       0,
       {200, 150},
       true},
      {"exact fit: k = 1, nothing to resample", {400, 300}, {400, 300}, 0, 0, {400, 300}, false},
      {"shrinking by width alone", {400, 300}, {200, 1000}, 0, 0, {200, 150}, true},
      {"a width quotient with rounding noise stays whole", {3, 1}, {10, 100}, 0, 0, {10, 4}, true},
      {"a negative bound is no bound", {400, 300}, {800, 1000}, -1.0, -2.0, {800, 600}, true},
  };
  for (const auto& c : cases) {
    const std::optional<PictureFit> fit = FitPictureSize(c.picture, c.parent, c.minScale, c.maxScale);
    ASSERT_TRUE(fit.has_value()) << c.what;
    EXPECT_EQ(fit->size, c.size) << c.what;
    EXPECT_EQ(fit->resample, c.resample) << c.what;
  }
}

// A zero width or height on either the picture or the parent gives no fit at all.
TEST(PictureFitTest, NothingToFitWithoutAreaOnEitherSide) {
  const struct {
    Size picture, parent;
  } cases[] = {
      {{400, 300}, {0, 500}},  // a parent not laid out yet: the picture keeps its own size
      {{400, 300}, {800, 0}}, {{0, 0}, {800, 500}},
      {{0, 300}, {800, 500}},  // one side 0 would divide by zero
      {{400, 0}, {800, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(FitPictureSize(c.picture, c.parent, 0, 0).has_value())
        << c.picture.width << "x" << c.picture.height << " in " << c.parent.width << "x" << c.parent.height;
  }
}

// A fit changes the picture only when its size differs from the picture's own; no fit counts as no
// change.
TEST(PictureFitTest, AChangeIsAFitOfAnotherSize) {
  EXPECT_TRUE(FitChangesPicture(FitPictureSize({400, 300}, {800, 500}, 0, 0), {400, 300}));
  EXPECT_FALSE(FitChangesPicture(FitPictureSize({400, 300}, {400, 300}, 0, 0), {400, 300}));
  EXPECT_FALSE(FitChangesPicture(std::nullopt, {400, 300}));
}

}  // namespace
}  // namespace folio
