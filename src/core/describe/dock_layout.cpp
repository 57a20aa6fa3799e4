#include "core/describe/dock_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace folio {
namespace {

// The int64 overload lives in geometry.h; both stay visible from here.
using folio::ClampToInt;

int ClampToInt(double value) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::floor(value + 0.5), kMin, kMax));
}

int NonNegative(std::int64_t value) { return ClampToInt(std::max<std::int64_t>(value, 0)); }

// One direction of a control: where its near edge is and how far it reaches.
struct Span {
  int start = 0;
  int extent = 0;
};

// Moves a reference span by the change of the container's extent from referenceParent
// to parent, as the anchors of its two edges say.
Span FollowAnchors(Span reference, int referenceParent, int parent, bool nearAnchored, bool farAnchored) {
  const std::int64_t change = std::int64_t{parent} - referenceParent;
  const int extent = NonNegative(reference.extent);
  if (nearAnchored && farAnchored) return {reference.start, NonNegative(reference.extent + change)};
  if (farAnchored) return {ClampToInt(reference.start + change), extent};
  if (nearAnchored) return {reference.start, extent};
  // Free on both sides: the centre stays at the same share of the container. A
  // container that had no extent gives no share; the centre then moves by half the
  // change, as it would for a control that was centred.
  const double centre = reference.start + extent / 2.0;
  const double newCentre =
      referenceParent > 0 ? centre * parent / referenceParent : centre + static_cast<double>(change) / 2.0;
  return {ClampToInt(newCentre - extent / 2.0), extent};
}

Rect FollowAnchors(const DockItem& item, Size container) {
  const Span horizontal = FollowAnchors({item.reference.x, item.reference.width}, item.referenceParent.width,
                                        container.width, item.anchors.left, item.anchors.right);
  const Span vertical = FollowAnchors({item.reference.y, item.reference.height}, item.referenceParent.height,
                                      container.height, item.anchors.top, item.anchors.bottom);
  return {horizontal.start, vertical.start, horizontal.extent, vertical.extent};
}

bool IsDocked(ControlAlign align) { return align != ControlAlign::None && align != ControlAlign::Custom; }

// The part of the container not yet taken by docked items, edge by edge. The edges
// may cross when the docked items do not fit; the sizes handed out never go below
// zero.
struct FreeArea {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;

  int Width() const { return NonNegative(right - left); }
  int Height() const { return NonNegative(bottom - top); }
};

void Dock(ControlAlign edge, const std::vector<DockItem>& items, FreeArea& free, std::vector<Rect>& out) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DockItem& item = items[i];
    if (item.align != edge || !item.visible) continue;
    const int width = NonNegative(item.reference.width);
    const int height = NonNegative(item.reference.height);
    Rect& bounds = out[i];
    switch (edge) {
      case ControlAlign::Top:
        bounds = {ClampToInt(free.left), ClampToInt(free.top), free.Width(), height};
        free.top += height;
        break;
      case ControlAlign::Bottom:
        free.bottom -= height;
        bounds = {ClampToInt(free.left), ClampToInt(free.bottom), free.Width(), height};
        break;
      case ControlAlign::Left:
        bounds = {ClampToInt(free.left), ClampToInt(free.top), width, free.Height()};
        free.left += width;
        break;
      case ControlAlign::Right:
        free.right -= width;
        bounds = {ClampToInt(free.right), ClampToInt(free.top), width, free.Height()};
        break;
      default:
        bounds = {ClampToInt(free.left), ClampToInt(free.top), free.Width(), free.Height()};
        break;
    }
  }
}

}  // namespace

std::vector<Rect> DockLayout(Size container, const std::vector<DockItem>& items) {
  std::vector<Rect> bounds(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DockItem& item = items[i];
    if (!IsDocked(item.align)) {
      bounds[i] = FollowAnchors(item, container);
    } else if (!item.visible) {
      const Rect& r = item.reference;
      bounds[i] = {r.x, r.y, std::max(r.width, 0), std::max(r.height, 0)};
    }
  }
  FreeArea free{0, 0, std::max(container.width, 0), std::max(container.height, 0)};
  for (const ControlAlign edge : {ControlAlign::Top, ControlAlign::Bottom, ControlAlign::Left,
                                  ControlAlign::Right, ControlAlign::Client}) {
    Dock(edge, items, free, bounds);
  }
  return bounds;
}

}  // namespace folio
