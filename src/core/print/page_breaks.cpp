#include "core/print/page_breaks.h"

#include <algorithm>

namespace folio {
namespace {

// Distances below this (a fraction of a pixel) count as none: layouts give
// fractional positions that may differ by rounding.
constexpr double kSlack = 0.01;

}  // namespace

std::vector<double> PageSliceTops(double top, double bottom, double pageHeight, std::vector<KeptWhole> pieces,
                                  std::vector<double> forced) {
  std::vector<double> tops{top};
  if (!(pageHeight > 0) || !(bottom > top)) return tops;
  std::sort(pieces.begin(), pieces.end(),
            [](const KeptWhole& a, const KeptWhole& b) { return a.top < b.top; });
  std::sort(forced.begin(), forced.end());
  const auto byTop = [](const KeptWhole& piece, double y) { return piece.top < y; };

  double start = top;
  // Each page at least advances a page height or to a piece's top after `start`,
  // so the loop ends; the guard only bounds a degenerate input (NaN).
  for (std::size_t guard = 0; guard < 1000000; ++guard) {
    double cut = start + pageHeight;
    if (cut >= bottom - kSlack) {
      // The rest fits, unless a forced break lies inside it.
      const auto next = std::upper_bound(forced.begin(), forced.end(), start + kSlack);
      if (next == forced.end() || *next >= bottom - kSlack) break;
      cut = *next;
    } else {
      const auto next = std::upper_bound(forced.begin(), forced.end(), start + kSlack);
      if (next != forced.end() && *next <= cut) cut = *next;
    }
    // Move the cut up to the top of any piece it goes through that starts below
    // this page's top (a piece that starts at the top is taller than a page: it is
    // cut). Moving up may land inside another piece: repeat until none.
    for (bool moved = true; moved;) {
      moved = false;
      const auto first = std::upper_bound(pieces.begin(), pieces.end(), start + kSlack,
                                          [](double y, const KeptWhole& piece) { return y < piece.top; });
      const auto last = std::lower_bound(pieces.begin(), pieces.end(), cut - kSlack, byTop);
      for (auto it = first; it != last; ++it) {
        if (it->bottom > cut + kSlack && it->top < cut) {
          cut = it->top;
          moved = true;
          break;  // the pieces are sorted by top: this is the highest one cut
        }
      }
    }
    if (cut <= start + kSlack) cut = start + pageHeight;
    if (cut >= bottom - kSlack) break;
    tops.push_back(cut);
    start = cut;
  }
  return tops;
}

}  // namespace folio
