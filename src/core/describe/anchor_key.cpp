/*
 * Parses the four-field anchor value and turns it, with the control's current bounds and the
 * parent's client size, into new bounds. Each direction goes through Place on its own. The
 * arithmetic is done in 64 bits so that sums of int fields cannot overflow before they are clamped
 * back to int.
 */
#include "core/describe/anchor_key.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/base/values.h"

namespace folio {
namespace {

// Only "*" is free; any other text, the empty one included, goes to IntFromText and throws unless
// it is a number.
std::optional<int> ReadField(std::string_view field) {
  if (field == "*") return std::nullopt;
  return IntFromText(field);
}

// One direction: the near and far distances, the control's current near edge and
// extent, and the parent's client extent.
struct Edges {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// With L free, R=10, start 5, extent 100 and parent 300: start = 300-10-100 = 190 and end = 290.
// With both fields free the control keeps start and start+extent.
Edges Place(std::optional<int> nearField, std::optional<int> farField, int start, int extent, int parent) {
  Edges edges{start, std::int64_t{start} + extent};
  if (nearField) {
    edges.start = *nearField;
  } else if (farField) {
    edges.start = std::int64_t{parent} - *farField - extent;
  }
  if (farField) {
    edges.end = std::int64_t{parent} - *farField;
  } else if (nearField) {
    edges.end = std::int64_t{*nearField} + extent;
  }
  return edges;
}

}  // namespace

AnchorSpec ParseAnchor(std::string_view value) {
  // Each field ends at the next single blank; what follows the fourth is not read.
  std::array<std::optional<int>, 4> fields;
  for (auto& field : fields) {
    const std::size_t blank = value.find(' ');
    field = ReadField(value.substr(0, blank));
    // Once no blank is left the rest becomes empty, so any later field reads "" and throws.
    value = blank == std::string_view::npos ? std::string_view{} : value.substr(blank + 1);
  }
  return {fields[0], fields[1], fields[2], fields[3]};
}

AnchorPlacement PlaceByAnchor(const AnchorSpec& spec, Rect current, Size parentClient, bool centres) {
  const Edges horizontal = Place(spec.left, spec.right, current.x, current.width, parentClient.width);
  const Edges vertical = Place(spec.top, spec.bottom, current.y, current.height, parentClient.height);
  AnchorPlacement placement{};
  // Crossed edges give a size of 0, not a negative one. L=200 and R=150 in a parent 300 wide give
  // end 150, so x is 200 and the width is max(150-200, 0) = 0.
  placement.bounds = {ClampToInt(horizontal.start), ClampToInt(vertical.start),
                      ClampToInt(std::max<std::int64_t>(horizontal.end - horizontal.start, 0)),
                      ClampToInt(std::max<std::int64_t>(vertical.end - vertical.start, 0))};
  placement.added = {spec.left.has_value(), spec.top.has_value(), spec.right.has_value(),
                     spec.bottom.has_value()};
  placement.centreHorizontally = centres && !spec.left && !spec.right;
  placement.centreVertically = centres && !spec.top && !spec.bottom;
  return placement;
}

}  // namespace folio
