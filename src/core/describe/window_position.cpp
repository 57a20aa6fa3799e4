/*
 * Writes and reads a window's stored position text and fits restored bounds onto the current
 * screens. FitOnScreens uses Overlap to pick a screen and Within to slide each axis onto it.
 */
#include "core/describe/window_position.h"

#include <algorithm>
#include <cstdint>

#include "core/base/strings.h"
#include "core/base/values.h"

namespace folio {

std::string FormatSavedPosition(const SavedPosition& position) {
  return std::to_string(position.top) + ";" + std::to_string(position.left) + ";" +
         std::to_string(position.width) + ";" + std::to_string(position.height) + ";" +
         (position.maximised ? "1" : "0");
}

std::optional<SavedPosition> ReadSavedPosition(std::string_view text) {
  std::string rest(text);
  std::string parts[5];
  for (std::string& part : parts) part = SplitFirst(rest, ";");
  for (int i = 0; i < 4; ++i) {
    // Only the first four parts must be present; the fifth may be empty.
    if (parts[i].empty()) return std::nullopt;
  }
  SavedPosition position;
  position.top = IntFromText(parts[0]);
  position.left = IntFromText(parts[1]);
  position.width = IntFromText(parts[2]);
  position.height = IntFromText(parts[3]);
  position.maximised = parts[4] == "1";
  return position;
}

namespace {
// Worked out in 64 bits: stored values may be anywhere in the int range.
std::int64_t Overlap(const Rect& a, const Rect& b) {
  const std::int64_t width = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width) -
                             std::max(std::int64_t{a.x}, std::int64_t{b.x});
  const std::int64_t height = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height) -
                              std::max(std::int64_t{a.y}, std::int64_t{b.y});
  // Touching or disjoint rectangles have no positive width or height, and so give 0.
  return width > 0 && height > 0 ? width * height : 0;
}

// `value` within [low, low + room - size], or `low` when that leaves no room.
int Within(int value, int low, int room, int size) {
  // Example: low 0, room 1920 and size 800 give high 1120, so x 1500 becomes 1120. A size larger
  // than the room leaves high at low.
  const int high = std::max(low, ClampToInt(std::int64_t{low} + room - size));
  return std::clamp(value, low, high);
}
}  // namespace

Rect FitOnScreens(Rect bounds, const std::vector<Rect>& screens) {
  if (screens.empty()) return bounds;
  const Rect* best = &screens.front();
  std::int64_t bestOverlap = 0;
  for (const Rect& screen : screens) {
    const std::int64_t overlap = Overlap(bounds, screen);
    // Only a strictly greater overlap replaces the choice, so ties, and bounds that are off every
    // screen, keep the earlier screen.
    if (overlap > bestOverlap) {
      bestOverlap = overlap;
      best = &screen;
    }
  }
  const Rect& screen = *best;
  // Size is clamped first so that Within sees the final width and height. A screen width below 1
  // still allows a width of 1.
  bounds.width = std::clamp(bounds.width, 1, std::max(screen.width, 1));
  bounds.height = std::clamp(bounds.height, 1, std::max(screen.height, 1));
  bounds.x = Within(bounds.x, screen.x, screen.width, bounds.width);
  bounds.y = Within(bounds.y, screen.y, screen.height, bounds.height);
  return bounds;
}

}  // namespace folio
