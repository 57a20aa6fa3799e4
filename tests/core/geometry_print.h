/*
 * Gives gtest a PrintTo for Rect, Size and Anchors, so failed comparisons show named coordinates,
 * "w x h" sizes and only the anchor sides that are set.
 */
#pragma once
// Readable failure messages for the plain geometry types.

#include <ostream>

#include "core/base/geometry.h"

namespace folio {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << "}";
}

inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }

inline void PrintTo(const Anchors& a, std::ostream* os) {
  *os << "{" << (a.left ? "left " : "") << (a.top ? "top " : "") << (a.right ? "right " : "")
      << (a.bottom ? "bottom" : "") << "}";
}

}  // namespace folio
