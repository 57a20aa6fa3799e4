// The sample's power board map: every area of the photograph leads to a file of
// the manual, a reader moving over the photograph meets every area, and the
// page's fan turns.

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <filesystem>
#include <gmock/gmock.h>
#include <set>

#include "core/html/image_map.h"
#include "html_fixture.h"

namespace folio::test {
namespace {

// Reads a file from the FOLIO_SAMPLE_MANUAL folder as raw bytes. A failed open is recorded as a
// non-fatal failure naming the file, and the test goes on with what readAll gives.
std::string SampleBytes(const std::string& name) {
  QFile file(QString::fromStdString(std::string(FOLIO_SAMPLE_MANUAL "/") + name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  const QByteArray bytes = file.readAll();
  return bytes.toStdString();
}

class SampleBoardMapTest : public HtmlTest {};

TEST_F(SampleBoardMapTest, EveryAreaLeadsToAFileAndIsMetOverThePhotograph) {
  const std::string page = SampleBytes("pages/disasm/powermap.htm");
  const PageImageMaps maps = ParseImageMaps(page);
  ASSERT_EQ(maps.pictures.size(), 1u);
  const ImageMap* map = FindImageMap(maps, maps.pictures[0].mapName);
  ASSERT_NE(map, nullptr);
  ASSERT_GE(map->areas.size(), 8u);
  std::set<std::string> targets;
  for (const MapArea& area : map->areas) {
    EXPECT_FALSE(area.title.empty()) << area.href;
    // Area links are relative to the page's own folder, so each href is joined to pages/disasm
    // before the existence check.
    const auto file = std::filesystem::path(FOLIO_SAMPLE_MANUAL "/pages/disasm") / area.href;
    EXPECT_TRUE(std::filesystem::exists(file)) << area.href;
    targets.insert(area.href);
  }

  // The manual gets only the page, the photograph and the animated fan, under backslash names.
  OpenManual({{"pages\\disasm\\powermap.htm", page},
              {"pics\\gallery\\power.jpg", SampleBytes("pics/gallery/power.jpg")},
              {"pics\\fan_spin.gif", SampleBytes("pics/fan_spin.gif")}});
  auto view = ShownView(760, 760);
  HtmlDisplay& display = LightDisplay(view->Display());
  display.LoadFile("pages\\disasm\\powermap.htm");
  // Processing events lets the loaded page start its animation before the running movies are
  // counted.
  QApplication::processEvents();
  EXPECT_EQ(display.RunningMovies(), 1) << "the fan turns";

  std::set<std::string> hovered;
  display.onLinkHover = [&hovered](const std::string& target) { hovered.insert(target); };
  // Moves the pointer over the whole viewport on a 6-pixel grid with no button held, so the hover
  // callback sees every target the grid crosses. An area falling between grid points would be
  // missed.
  for (int y = 0; y < display.viewport()->height(); y += 6) {
    for (int x = 0; x < display.viewport()->width(); x += 6) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), display.viewport()->mapToGlobal(QPointF(x, y)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(display.viewport(), &move);
    }
  }
  // Each distinct href taken from the map must have been reported at least once while hovering.
  for (const std::string& target : targets) EXPECT_TRUE(hovered.contains(target)) << target;
}

}  // namespace
}  // namespace folio::test
