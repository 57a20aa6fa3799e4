#pragma once
// The "anchor" key of description files: "L T R B", four fields separated by single
// blanks, each a whole number (the distance of that edge from the same edge of the
// parent's client area) or "*" (free).

#include <optional>
#include <string_view>

#include "core/base/geometry.h"

namespace folio {

struct AnchorSpec {
  std::optional<int> left, top, right, bottom;  // nullopt: "*"
};

// Reads an anchor value. Every field that is not "*" must be a whole number; a
// missing field (fewer than four) is neither, so it fails like a bad number:
// throws ConversionError naming the field's text ("" for a missing one; a double
// blank makes an empty field too). Each field ends at the next blank, and whatever
// follows the fourth field is not read.
AnchorSpec ParseAnchor(std::string_view value);

struct AnchorPlacement {
  Rect bounds;              // the control's new bounds
  Anchors added;            // the edge anchors the key adds (left/right, top/bottom)
  bool centreHorizontally;  // neither horizontal field given, and the control centres (panels)
  bool centreVertically;
};

// Places a control of the given current bounds in a parent of the given client
// size. Horizontally: x1 = L if given, else CW - R - W if R is given; x2 = CW - R if R
// is given, else L + W if L is given; with neither, a centring control (panels and
// parent panels) asks to be centred and the control keeps x1 = its left, x2 = x1 + W.
// Vertically likewise with T, B, H and CH. Edges that cross give a size of zero.
AnchorPlacement PlaceByAnchor(const AnchorSpec& spec, Rect current, Size parentClient, bool centres);

}  // namespace folio
