// The strip page of a picture list (the thumbnails under a picture) for lists of
// growing length, beside a baseline that writes the same number of cells of the
// same kind by plain concatenation, in the same run. The ratio of the two should
// stay flat as the list grows: the page is to take time linear in the list.

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "core/kinds/picture_list.h"

namespace {

folio::PictureList MakeList(int count) {
  std::vector<folio::PictureListLine> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    lines.push_back({"thumbs\\t" + n + ".jpg", "pics\\p" + n + ".jpg", "Picture " + n});
  }
  return folio::PictureList(lines, "/manual/");
}

void BM_StripPage(benchmark::State& state) {
  const folio::PictureList list = MakeList(static_cast<int>(state.range(0)));
  folio::StripPageSettings settings;
  settings.prevPicture = "prev.gif";
  settings.nextPicture = "next.gif";
  settings.currentIndex = list.Count() / 2;
  settings.currentName = list.Entries()[static_cast<std::size_t>(settings.currentIndex)].picture;
  for (auto _ : state) benchmark::DoNotOptimize(folio::StripPageLines(list, settings));
  state.SetComplexityN(state.range(0));
}

// The same count of cells, each written from its entry with no lookup.
void BM_CellsBaseline(benchmark::State& state) {
  const folio::PictureList list = MakeList(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> lines;
    for (const folio::StripEntry& entry : list.Entries()) {
      lines.emplace_back("<td>");
      lines.push_back(
          "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
          "bordercolor=\"#FFFFFF\"><tr><td><a href=\"" +
          entry.picture + "\"><img src=\"" + entry.thumbnail + "\"></a></td></tr></table>");
      lines.emplace_back("</td>");
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_StripPage)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(BM_CellsBaseline)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
