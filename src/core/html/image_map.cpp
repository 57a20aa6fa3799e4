/*
 * Reads client-side image maps from a page. ParseImageMaps runs the tokenizer over the page, and
 * its OnTag handler collects each "map" tag with the "area" tags that follow it up to "/map", plus
 * each "img" that names a map through usemap. Each area's shape and coordinates are checked as it
 * is read, so every kept area has enough numbers for its shape. FindImageMap picks a map by name
 * regardless of case. AreaAt scales a point back into map coordinates and returns the first area
 * that holds it, so where areas overlap the earlier one wins.
 */
#include "core/html/image_map.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/base/cp1251.h"
#include "core/html/html_tokenizer.h"

namespace folio {
namespace {

// The value of attribute `name` among the tokenizer's "name=value" lines.
std::string Attribute(const std::vector<std::string>& attributes, std::string_view name) {
  for (const std::string& line : attributes) {
    const std::size_t equals = line.find('=');
    // Only a key of the same length can match, so the lowering below is skipped for the others;
    // name must be lower-case, and the first match wins.
    if (equals == std::string::npos || equals != name.size()) continue;
    if (LowerCp1251(std::string_view(line).substr(0, equals)) == name) return line.substr(equals + 1);
  }
  return {};
}

bool HasAttribute(const std::vector<std::string>& attributes, std::string_view name) {
  for (const std::string& line : attributes) {
    const std::string key = LowerCp1251(std::string_view(line).substr(0, line.find('=')));
    if (key == name) return true;
  }
  return false;
}

std::string Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// "#name" or "name" as the map's name.
std::string MapName(std::string_view written) {
  std::string name = Trimmed(written);
  if (!name.empty() && name.front() == '#') name.erase(0, 1);
  return name;
}

std::vector<double> Numbers(std::string_view text) {
  std::vector<double> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Commas, semicolons and blanks all separate numbers: "10,20 30;40" gives {10, 20, 30, 40}.
    if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
      ++i;
      continue;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // Any unreadable item empties the whole list, and the area then fails ShapeFits unless its
    // shape is default.
    if (error != std::errc() || end == text.data() + i) return {};  // not a number
    if (!std::isfinite(value)) return {};
    numbers.push_back(value);
    i = static_cast<std::size_t>(end - text.data());
    if (i < text.size() && text[i] == '%') return {};  // percentages are not kept
  }
  return numbers;
}

std::optional<AreaShape> ShapeOf(std::string_view written) {
  const std::string shape = LowerCp1251(Trimmed(written));
  // A missing shape counts as a rectangle; an unknown shape gives nothing, and the caller drops
  // the area.
  if (shape.empty() || shape == "rect" || shape == "rectangle") return AreaShape::Rect;
  if (shape == "circle" || shape == "circ") return AreaShape::Circle;
  if (shape == "poly" || shape == "polygon") return AreaShape::Poly;
  if (shape == "default") return AreaShape::Default;
  return std::nullopt;
}

bool ShapeFits(const MapArea& area) {
  switch (area.shape) {
    case AreaShape::Rect:
      return area.coords.size() >= 4;
    case AreaShape::Circle:
      return area.coords.size() >= 3 && area.coords[2] >= 0;
    case AreaShape::Poly:
      return area.coords.size() >= 6;
    case AreaShape::Default:
      return true;
  }
  return false;
}

// ShapeFits has passed for every area this sees, so the indexes into coords are in range.
bool Holds(const MapArea& area, double x, double y) {
  const std::vector<double>& c = area.coords;
  switch (area.shape) {
    case AreaShape::Rect:
      // Corners may be written in either order. Left and top edges are inside, right and bottom
      // edges are not: with 0,0,10,10 the point (10, 5) misses.
      return x >= std::min(c[0], c[2]) && x < std::max(c[0], c[2]) && y >= std::min(c[1], c[3]) &&
             y < std::max(c[1], c[3]);
    case AreaShape::Circle: {
      const double dx = x - c[0], dy = y - c[1];
      return dx * dx + dy * dy <= c[2] * c[2];
    }
    case AreaShape::Poly: {
      // Even-odd rule: a ray to the right crosses the edges an odd number of times.
      const std::size_t corners = c.size() / 2;
      bool inside = false;
      for (std::size_t i = 0, j = corners - 1; i < corners; j = i++) {
        const double xi = c[2 * i], yi = c[2 * i + 1], xj = c[2 * j], yj = c[2 * j + 1];
        // The division runs only when the edge crosses y, so yi differs from yj and the divisor is
        // never zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
      }
      return inside;
    }
    case AreaShape::Default:
      return true;
  }
  return false;
}

}  // namespace

PageImageMaps ParseImageMaps(std::string_view page) {
  PageImageMaps result;
  TLegHtmlParser parser;
  parser.LoadContent(page);
  // An index rather than a pointer, because push_back on maps can move the stored maps.
  std::optional<std::size_t> open;  // the map whose areas come now
  parser.OnTag = [&](TLegHtmlParser&, std::string_view tag, const std::vector<std::string>& attributes) {
    const std::string name = LowerCp1251(tag);
    if (name == "map") {
      std::string mapName = Attribute(attributes, "name");
      if (mapName.empty()) mapName = Attribute(attributes, "id");
      // A new "map" tag takes over even if the previous one was never closed; a map with neither
      // name nor id is stored with an empty name.
      open = result.maps.size();
      result.maps.push_back({MapName(mapName), {}});
    } else if (name == "/map") {
      open.reset();
    } else if (name == "area" && open) {
      const std::optional<AreaShape> shape = ShapeOf(Attribute(attributes, "shape"));
      if (!shape) return;
      MapArea area;
      area.shape = *shape;
      area.coords = Numbers(Attribute(attributes, "coords"));
      if (!ShapeFits(area)) return;
      // The tokenizer keeps only attributes that have a value, so only "nohref=..." is seen here.
      if (!HasAttribute(attributes, "nohref")) area.href = Trimmed(Attribute(attributes, "href"));
      area.title = Attribute(attributes, "title");
      if (area.title.empty()) area.title = Attribute(attributes, "alt");
      result.maps[*open].areas.push_back(std::move(area));
    } else if (name == "img") {
      const std::string usemap = MapName(Attribute(attributes, "usemap"));
      if (!usemap.empty()) result.pictures.push_back({Trimmed(Attribute(attributes, "src")), usemap});
    }
  };
  parser.Parse();
  return result;
}

const ImageMap* FindImageMap(const PageImageMaps& page, std::string_view name) {
  const std::string key = LowerCp1251(name);
  for (const ImageMap& map : page.maps) {
    if (LowerCp1251(map.name) == key) return &map;
  }
  return nullptr;
}

const MapArea* AreaAt(const ImageMap& map, double x, double y, double scaleX, double scaleY) {
  // The negated tests also reject NaN scales. Otherwise, with scaleX = scaleY = 2, a click at (40,
  // 30) is tested as (20, 15).
  if (!(scaleX > 0) || !(scaleY > 0)) return nullptr;
  const double px = x / scaleX, py = y / scaleY;
  for (const MapArea& area : map.areas) {
    if (Holds(area, px, py)) return &area;
  }
  return nullptr;
}

}  // namespace folio
