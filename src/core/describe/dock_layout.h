#pragma once
// The docking layout every container uses: controls aligned to an edge stack
// against it in creation order, "client" takes what is left, and controls that are
// not aligned follow their anchors when the container changes size.
//
// The layout is computed from each control's reference bounds (the bounds it was
// last given explicitly, with the container's client size at that moment), never
// from the previous layout, so running it twice gives the same answer.

#include <vector>

#include "core/base/geometry.h"
#include "core/base/values.h"

namespace folio {

struct DockItem {
  ControlAlign align = ControlAlign::None;
  Anchors anchors;
  Rect reference;        // the bounds last given explicitly
  Size referenceParent;  // the container's client size when they were given
  bool visible = true;   // hidden controls take no room
};

// The bounds of every item, in the order given (the creation order).
// Aligned items, in creation order within each edge: "top" items stack downwards
// from the top with the full width and their own height, "bottom" items upwards
// from the bottom, then "left" and "right" items take the height left between them
// with their own width, and every "client" item gets the remaining rectangle.
// Items aligned "none" or "custom" keep their reference bounds moved by their
// anchors: both edges of a direction anchored: the size grows with the container;
// only the far edge: the control moves with it; neither: the control keeps its
// centre at the same share of the container (when the reference container had no
// extent in that direction, the centre moves by half the change instead). Hidden
// items take no room: a hidden aligned item keeps its reference bounds, a hidden
// unaligned one is still placed by its anchors. Aligned items that do not fit keep
// their own height (top, bottom) or width (left, right) and may overlap; the room
// they leave never goes below zero. Sizes never go below zero.
std::vector<Rect> DockLayout(Size container, const std::vector<DockItem>& items);

}  // namespace folio
