/*
 * Checks FlashFrameAt, which takes the whole part of ms × rate / 1000 as the frame, so 84 ms at 12
 * gives 1.008, which is frame 1. Past the end it holds the last frame or, when looping, wraps:
 * 3100 ms is 37.2, and 37 mod 36 = 1. A zero rate, zero frames or negative time give 0.
 */
#include "core/kinds/flash_clock.h"

#include <gtest/gtest.h>

namespace folio {
namespace {

TEST(FlashClock, CountsFramesFromPlayTime) {
  const struct {
    double ms;
    double rate;
    int frames;
    bool loop;
    int frame;
  } cases[] = {
      {0, 12, 36, false, 0},        {83, 12, 36, false, 0},
      {84, 12, 36, false, 1},       {2916, 12, 36, false, 34},
      {2917, 12, 36, false, 35},    {60000, 12, 36, false, 35},  // stays on the last
      {3000, 12, 36, true, 0},      {3100, 12, 36, true, 1},
      {6100, 12, 36, true, 1},  // around again
      {1000, 12.5, 300, false, 12}, {1000, 0, 36, false, 0},
      {1000, 12, 0, true, 0},  // no rate, no frames
      {-5, 12, 36, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlashFrameAt(c.ms, c.rate, c.frames, c.loop), c.frame) << c.ms << " ms at " << c.rate;
  }
}

}  // namespace
}  // namespace folio
