#pragma once
// The stored position of a window: "top;left;width;height;maximised" ("1" or
// "0"), and placing the bounds read back on the screens there are now.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/geometry.h"

namespace folio {

struct SavedPosition {
  int top = 0;
  int left = 0;
  int width = 0;
  int height = 0;
  bool maximised = false;
  bool operator==(const SavedPosition&) const = default;
};

// "10;20;800;600;0" for a window at top 10, left 20, 800 x 600, not maximised.
std::string FormatSavedPosition(const SavedPosition& position);

// Reads a stored position. Nothing when any of the first four parts is empty
// (no position stored); a part that is not a whole number throws ConversionError.
// The window counts as maximised when the fifth part is "1".
std::optional<SavedPosition> ReadSavedPosition(std::string_view text);

// Bounds moved (and, when larger, shrunk) so that they lie wholly on one screen:
// the screen they overlap most, or the first screen when they overlap none.
// Sizes below 1 are taken as 1. Without screens the bounds are returned as given.
Rect FitOnScreens(Rect bounds, const std::vector<Rect>& screens);

}  // namespace folio
