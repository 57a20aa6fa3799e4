#include "core/html/image_map.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace folio {
namespace {

constexpr char kPage[] =
    "<html><body><p>Board</p>\r\n"
    "<img src=\"../../pics/board.png\" width=400 USEMAP=\"#Board\" alt=\"board\">\r\n"
    "<img src=\"plain.png\">\r\n"
    "<map name=\"board\">\r\n"
    "  <area shape=\"rect\" coords=\"10,10,110,60\" href=\"power.htm\" title=\"Power\" alt=\"ignored\">\r\n"
    "  <AREA SHAPE=circle COORDS=\"200 100 30\" HREF=\"fan.htm#speed\" alt=\"Fan\">\r\n"
    "  <area shape=poly coords=\"300,10, 380,10, 340,90\" href=\"pics/t.png\">\r\n"
    "  <area shape=rect coords=\"0,150,400,200\" nohref title=\"Nothing here\">\r\n"
    "  <area shape=rect coords=\"1,2,3\" href=\"too-few.htm\">\r\n"
    "  <area shape=star coords=\"1,2,3,4\" href=\"unknown-shape.htm\">\r\n"
    "  <area shape=rect coords=\"5%,5%,50%,50%\" href=\"percent.htm\">\r\n"
    "  <area shape=default href=\"index.htm\" title=\"The whole board\">\r\n"
    "</map>\r\n"
    "<area shape=rect coords=\"0,0,9,9\" href=\"outside-a-map.htm\">\r\n"
    "<map id=\"#second\"><area coords=\"0,0,5,5\" href=\"x.htm\"></map>\r\n"
    "</body></html>";

TEST(ImageMapTest, MapsAreasAndMappedPicturesAreRead) {
  const PageImageMaps page = ParseImageMaps(kPage);
  ASSERT_EQ(page.maps.size(), 2u);
  ASSERT_EQ(page.pictures.size(), 1u);
  EXPECT_EQ(page.pictures[0].source, "../../pics/board.png");
  EXPECT_EQ(page.pictures[0].mapName, "Board");
  EXPECT_FALSE(page.Empty());

  const ImageMap* board = FindImageMap(page, "BOARD");
  ASSERT_NE(board, nullptr);
  struct Expected {
    AreaShape shape;
    std::size_t coords;
    std::string href, title;
  };
  const std::vector<Expected> expected = {
      {AreaShape::Rect, 4, "power.htm", "Power"},
      {AreaShape::Circle, 3, "fan.htm#speed", "Fan"},
      {AreaShape::Poly, 6, "pics/t.png", ""},
      {AreaShape::Rect, 4, "", "Nothing here"},
      {AreaShape::Default, 0, "index.htm", "The whole board"},
  };
  ASSERT_EQ(board->areas.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(board->areas[i].shape, expected[i].shape) << i;
    EXPECT_EQ(board->areas[i].coords.size(), expected[i].coords) << i;
    EXPECT_EQ(board->areas[i].href, expected[i].href) << i;
    EXPECT_EQ(board->areas[i].title, expected[i].title) << i;
  }
  // A map named by its id (with a stray '#'), a shape not named is a rectangle.
  const ImageMap* second = FindImageMap(page, "second");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->areas.size(), 1u);
  EXPECT_EQ(second->areas[0].shape, AreaShape::Rect);
  EXPECT_EQ(FindImageMap(page, "third"), nullptr);
}

TEST(ImageMapTest, PointsFindTheFirstAreaThatHoldsThem) {
  const PageImageMaps page = ParseImageMaps(kPage);
  const ImageMap& board = *FindImageMap(page, "board");
  struct Case {
    double x, y, scale;
    std::string href;  // "-" for no area at all
  };
  const std::vector<Case> cases = {
      {10, 10, 1, "power.htm"},       // a rectangle's corner is inside
      {109.9, 59.9, 1, "power.htm"},  // ...its far edges are not
      {110, 30, 1, "index.htm"},
      {200, 100, 1, "fan.htm#speed"},  // the circle's centre
      {221, 121, 1, "fan.htm#speed"},  // inside: 21² + 21² < 30²
      {222, 122, 1, "index.htm"},      // outside: 22² + 22² > 30²
      {340, 30, 1, "pics/t.png"},      // inside the triangle
      {305, 80, 1, "index.htm"},       // in its bounding box, outside the triangle
      {200, 170, 1, ""},               // a nohref area hides the default below it
      {20, 20, 0.5, "power.htm"},      // drawn at half size: (40, 40) of the picture
      {60, 40, 0.5, "index.htm"},      // (120, 80): outside the rectangle
      {400, 200, 2, "fan.htm#speed"},  // drawn at twice the size: the circle's centre
      {10, 10, 0, "-"},                // no size: nothing
  };
  for (const Case& c : cases) {
    const MapArea* area = AreaAt(board, c.x, c.y, c.scale, c.scale);
    if (c.href == "-") {
      EXPECT_EQ(area, nullptr) << c.x << "," << c.y;
    } else {
      ASSERT_NE(area, nullptr) << c.x << "," << c.y;
      EXPECT_EQ(area->href, c.href) << c.x << "," << c.y << " at " << c.scale;
    }
  }
  // Without a default area, a point outside every area finds none.
  const ImageMap& second = *FindImageMap(page, "second");
  EXPECT_NE(AreaAt(second, 2, 2), nullptr);
  EXPECT_EQ(AreaAt(second, 6, 6), nullptr);
}

TEST(ImageMapTest, PagesWithoutMapsOrWithBrokenOnesGiveNothingUsable) {
  const std::vector<std::string> pages = {
      "",
      "<p>No maps</p><img src=a.png>",
      "<map name=m><area shape=rect coords=\"a,b,c,d\" href=x.htm></map><img src=a.png usemap=#m>",
      "<img src=a.png usemap=\"#m\"><map name=m",
      "<map name=m><area shape=circle coords=\"5,5,-1\" href=x.htm></map>",
  };
  for (const std::string& text : pages) {
    const PageImageMaps page = ParseImageMaps(text);
    bool anyArea = false;
    for (const ImageMap& map : page.maps) anyArea = anyArea || !map.areas.empty();
    EXPECT_FALSE(anyArea) << text;
  }
}

}  // namespace
}  // namespace folio
