// The stored window position: its text, reading it back, and placing it on the screens.

#include "core/describe/window_position.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/base/values.h"
#include "geometry_print.h"

namespace folio {
namespace {

// The text is four numbers and a 0/1 flag, joined by ";". Without the flag, the window is not
// maximised. Empty text or an empty field gives std::nullopt.
TEST(WindowPositionTest, WrittenAndReadBack) {
  EXPECT_EQ(FormatSavedPosition({10, 20, 800, 600, false}), "10;20;800;600;0");
  EXPECT_EQ(FormatSavedPosition({-5, 0, 1, 2, true}), "-5;0;1;2;1");
  EXPECT_EQ(ReadSavedPosition("10;20;800;600;0"), (SavedPosition{10, 20, 800, 600, false}));
  EXPECT_EQ(ReadSavedPosition("10;20;800;600;1"), (SavedPosition{10, 20, 800, 600, true}));
  EXPECT_EQ(ReadSavedPosition("10;20;800;600"), (SavedPosition{10, 20, 800, 600, false}));
  EXPECT_EQ(ReadSavedPosition(""), std::nullopt);
  EXPECT_EQ(ReadSavedPosition("10;;800;600;1"), std::nullopt);
}

// These fields are present but are not valid integers, so the parser's ConversionError reaches the
// caller instead of std::nullopt.
TEST(WindowPositionTest, AHandEditedNumberIsAConversionError) {
  for (const char* text : {"10;20;wide;600;0", "1e3;20;800;600;0", "10;20;800;99999999999;0"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadSavedPosition(text), ConversionError);
  }
}

// {3000,100,800,600} overlaps the second screen (1920..3200), so it is shifted until its right
// edge meets 3200: 3200-800=2400. In the last case the sizes are clipped to 1920 wide, and y is
// clamped to 1080-100=980 without overflowing.
TEST(WindowPositionTest, BoundsAreBroughtOntoAScreen) {
  const std::vector<Rect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const struct {
    const char* name;
    Rect bounds;
    Rect expected;
  } cases[] = {
      {"inside stays", {100, 50, 800, 600}, {100, 50, 800, 600}},
      {"on the second screen stays", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
      {"off to the right comes back to the screen it overlaps", {3000, 100, 800, 600}, {2400, 100, 800, 600}},
      {"nowhere goes to the first screen", {-5000, -5000, 800, 600}, {0, 0, 800, 600}},
      {"too large shrinks to the screen", {10, 10, 4000, 3000}, {0, 0, 1920, 1080}},
      {"above the top comes down", {100, -300, 800, 600}, {100, 0, 800, 600}},
      {"a size below 1 becomes 1", {5, 5, 0, -3}, {5, 5, 1, 1}},
      {"at the end of the number range", {2147483600, 2147483600, 2147483647, 100}, {0, 980, 1920, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitOnScreens(c.bounds, two), c.expected);
  }
  // With no screens the bounds stay as given. A screen without area still yields a size of at
  // least 1.
  EXPECT_EQ(FitOnScreens({-50, -50, 10, 10}, {}), (Rect{-50, -50, 10, 10}));
  EXPECT_EQ(FitOnScreens({30, 40, 10, 10}, {{0, 0, -5, 0}}), (Rect{0, 0, 1, 1})) << "a screen without area";
}

}  // namespace
}  // namespace folio
