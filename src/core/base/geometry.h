#pragma once
// Plain rectangles and sizes for the layout arithmetic of core (no toolkit types).

#include <algorithm>
#include <cstdint>
#include <limits>

namespace folio {

// A 64-bit intermediate result of layout arithmetic brought back into the int range.
inline int ClampToInt(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kMin, kMax));
}

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const Rect&) const = default;
};

// Which edges of a control keep their distance to the same edges of the parent's
// client area when the parent is resized. A new control is anchored left and top.
struct Anchors {
  bool left = true;
  bool top = true;
  bool right = false;
  bool bottom = false;
  bool Empty() const { return !left && !top && !right && !bottom; }
  bool operator==(const Anchors&) const = default;
  static Anchors None() { return {false, false, false, false}; }
};

}  // namespace folio
