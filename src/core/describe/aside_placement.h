#pragma once
// Moving a tool window (the search window) off the text it has just selected in
// the page behind it, so that the reader sees the hit.

#include "core/base/geometry.h"

namespace folio {

// The gap left between the text and the moved window.
inline constexpr int kAsideGap = 8;

// Where `window` goes so that it does not cover `text` (both in screen
// coordinates), staying on `screen`:
// - unchanged when it does not cover the text, or when the text is empty;
// - otherwise the nearest of four places (right of, left of, below or above the
//   text, kAsideGap away; the window moves along one axis and keeps its other
//   coordinate, pulled onto the screen) that lies wholly on the screen and leaves
//   the text free; among equally near places the order above decides;
// - unchanged when no such place exists (a window larger than the free room).
Rect PlaceAside(Rect window, Rect text, Rect screen);

}  // namespace folio
