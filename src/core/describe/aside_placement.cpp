/*
 * Picks a spot for a window so that it does not cover a text rectangle. Four candidates beside the
 * text are built, each pulled onto the screen along the axis it does not move on. The nearest
 * candidate by summed x and y distance that fits the screen and misses the text wins.
 */
#include "core/describe/aside_placement.h"

#include <cstdlib>
#include <limits>

namespace folio {
namespace {

// The test is half-open: rectangles that only touch at an edge do not intersect.
bool Intersect(const Rect& a, const Rect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// The start of a span of `length` moved into [low, high) as far as it fits.
int PullInto(int start, int length, int low, int high) {
  // The far end is pulled in first and the near end last, so a span longer than the range starts
  // at low and sticks out past high.
  if (start + length > high) start = high - length;
  if (start < low) start = low;
  return start;
}

}  // namespace

Rect PlaceAside(Rect window, Rect text, Rect screen) {
  if (text.width <= 0 || text.height <= 0 || !Intersect(window, text)) return window;
  const int pulledX = PullInto(window.x, window.width, screen.x, screen.Right());
  const int pulledY = PullInto(window.y, window.height, screen.y, screen.Bottom());
  const Rect places[] = {
      {text.Right() + kAsideGap, pulledY, window.width, window.height},
      {text.x - kAsideGap - window.width, pulledY, window.width, window.height},
      {pulledX, text.Bottom() + kAsideGap, window.width, window.height},
      {pulledX, text.y - kAsideGap - window.height, window.width, window.height},
  };
  Rect best = window;
  long nearest = std::numeric_limits<long>::max();
  for (const Rect& place : places) {
    if (!Inside(place, screen) || Intersect(place, text)) continue;
    // Computed in long; the strict < keeps the earlier candidate on a tie.
    const long distance =
        std::labs(static_cast<long>(place.x) - window.x) + std::labs(static_cast<long>(place.y) - window.y);
    if (distance < nearest) {
      nearest = distance;
      best = place;
    }
  }
  return best;
}

}  // namespace folio
