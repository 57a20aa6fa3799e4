#pragma once
// The frame a Flash clip shows after playing for a while, for players that do not
// say which frame they show: frames advance at the clip's frame rate from frame 0
// (the first); a looping clip starts again after its last frame, any other clip
// stays on its last frame.

namespace folio {

// `elapsedMs` of play time, `rate` frames per second, `frames` in the clip.
// Returns 0 for a clip without frames or without a frame rate.
int FlashFrameAt(double elapsedMs, double rate, int frames, bool loop);

}  // namespace folio
