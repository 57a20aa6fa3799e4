/*
 * Maps play time to a frame: floor(elapsed seconds × rate) frames. A looping clip wraps with fmod,
 * and any other clip stops at frames - 1.
 */
#include "core/kinds/flash_clock.h"

#include <cmath>

namespace folio {

int FlashFrameAt(double elapsedMs, double rate, int frames, bool loop) {
  if (frames <= 0 || !(rate > 0) || !(elapsedMs > 0)) return 0;
  const double shown = std::floor(elapsedMs * rate / 1000.0);
  if (loop) return static_cast<int>(std::fmod(shown, frames));
  return shown >= frames - 1 ? frames - 1 : static_cast<int>(shown);
}

}  // namespace folio
