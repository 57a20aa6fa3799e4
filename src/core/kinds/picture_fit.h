#pragma once
// The fitting arithmetic of the "image" kind: the size a picture takes when it is
// scaled to fit its parent between a minimum and a maximum scale.
//
// With w x h the picture and PW x PH the parent's outer size:
//  1. nothing to fit when the parent or the picture has no area (a parent not
//     laid out yet shows the picture at its own size);
//  2. k := PW / w, raised to the minimum scale and then lowered to the maximum
//     scale (a bound of 0 or less is no bound);
//  3. W := w * k, H := h * k; when H is more than PH, both are scaled by PH / H,
//     so the height limit wins over the minimum scale;
//  4. the fitted size is (ceil W, ceil H) (floating-point noise above a whole
//     number does not round up); the picture is resampled unless the
//     last factor applied is exactly 1.

#include <optional>

#include "core/base/geometry.h"

namespace folio {

struct PictureFit {
  Size size;              // the fitted size, which the control takes
  bool resample = false;  // the picture is resampled to `size` (the last factor is not 1)
  bool operator==(const PictureFit&) const = default;
};

// The fitted size of a `picture` in a `parent`, or nothing when there is nothing
// to fit (see above). The scale bounds are factors (a "max_scale" of 150 is 1.5).
std::optional<PictureFit> FitPictureSize(Size picture, Size parent, double minScale, double maxScale);

// Whether fitting the picture changes it: a fit whose size differs from the
// picture's own size.
bool FitChangesPicture(const std::optional<PictureFit>& fit, Size picture);

}  // namespace folio
