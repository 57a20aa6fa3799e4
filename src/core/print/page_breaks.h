#pragma once
// Where printed pages break a laid-out document.
//
// The document is laid out once as one long strip; each printed page shows the
// next slice of it, at most a page's content height tall. A slice ends at the
// tallest height that cuts through no piece that must stay whole: a line of text
// (with the pictures in it) or a table row. A piece is moved whole to the next page
// where it fits on one page; a piece taller than a page (a very tall row or
// picture) is cut where it must, though a line inside it still stays whole. A
// forced break (a block asking for a page break before or after itself) ends a
// slice early.

#include <vector>

namespace folio {

// A vertical stretch of the strip that should not be cut: [top, bottom).
struct KeptWhole {
  double top = 0;
  double bottom = 0;
};

// The tops of the slices, the first being `top`: page i shows [tops[i], tops[i+1])
// and the last page [tops.back(), bottom). At least one page; a page height of 0 or
// less gives one. `pieces` and `forced` need not be sorted; forced breaks at or
// outside the strip's ends are ignored.
std::vector<double> PageSliceTops(double top, double bottom, double pageHeight, std::vector<KeptWhole> pieces,
                                  std::vector<double> forced);

}  // namespace folio
