#include "core/kinds/picture_fit.h"

#include <cmath>

namespace folio {
namespace {

constexpr double kRoundingSlack = 1e-6;

}  // namespace

std::optional<PictureFit> FitPictureSize(Size picture, Size parent, double minScale, double maxScale) {
  // A picture with one side 0 has no area: dividing by it would give no size.
  if (parent.width <= 0 || parent.height <= 0 || picture.width <= 0 || picture.height <= 0)
    return std::nullopt;
  double k = static_cast<double>(parent.width) / picture.width;
  if (minScale > 0 && k < minScale) k = minScale;
  if (maxScale > 0 && k > maxScale) k = maxScale;
  double width = picture.width * k;
  double height = picture.height * k;
  if (parent.height < height) {
    k = parent.height / height;
    width *= k;
    height *= k;
  }
  // Rounded up, but a value a hair above a whole number (w * (PW / w) comes out as
  // PW plus a rounding error) is that number.
  const auto up = [](double value) {
    return ClampToInt(static_cast<std::int64_t>(std::ceil(value - kRoundingSlack)));
  };
  return PictureFit{{up(width), up(height)}, k != 1.0};
}

bool FitChangesPicture(const std::optional<PictureFit>& fit, Size picture) {
  return fit.has_value() && fit->size != picture;
}

}  // namespace folio
