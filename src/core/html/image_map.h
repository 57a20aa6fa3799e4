#pragma once
// Client-side image maps of pages: a picture written `<img src=... usemap="#m">`
// and a `<map name="m">` whose `<area shape=... coords=... href=...>` elements
// make parts of the picture links.
//
// Shapes are "rect" (left, top, right, bottom), "circle" (centre x, y, radius),
// "poly" (x, y pairs, at least three) and "default" (the whole picture); a shape
// not named is a rectangle, and "rectangle", "circ", "polygon" are taken too.
// Coordinates are picture pixels, separated by commas and/or blanks; an area
// whose coordinates do not make its shape is dropped. The first area that holds
// a point wins, also one without a link (`nohref` or no href), which then hides
// the areas below it, as a browser does.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

enum class AreaShape { Rect, Circle, Poly, Default };

struct MapArea {
  AreaShape shape = AreaShape::Rect;
  std::vector<double> coords;
  std::string href;   // empty: no link
  std::string title;  // the title, or the alt text when there is no title
};

struct ImageMap {
  std::string name;  // as written, without a leading '#'
  std::vector<MapArea> areas;
};

// A picture that names a map: its src and the map's name (without '#').
struct MappedPicture {
  std::string source;
  std::string mapName;
};

struct PageImageMaps {
  std::vector<ImageMap> maps;
  std::vector<MappedPicture> pictures;  // in page order
  bool Empty() const { return maps.empty() || pictures.empty(); }
};

// The maps and the pictures that use them in a page (Windows-1251 text).
PageImageMaps ParseImageMaps(std::string_view page);

// The map of that name (letters compared without regard to case), or null.
const ImageMap* FindImageMap(const PageImageMaps& page, std::string_view name);

// The area of `map` at (x, y), a point of the picture as drawn, whose natural
// size is scaled by (scaleX, scaleY) on the page; null when none holds it.
const MapArea* AreaAt(const ImageMap& map, double x, double y, double scaleX = 1.0, double scaleY = 1.0);

}  // namespace folio
