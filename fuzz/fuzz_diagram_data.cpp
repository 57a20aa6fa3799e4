// Reads arbitrary bytes as a diagram data file and lays out every bar: one line
// per bar, every value finite, the maximum not below any value, and the bar of the
// largest value ending two margins from the right edge.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/kinds/diagram_data.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const folio::DiagramData diagram = folio::ParseDiagramFile(bytes);
  if (diagram.lines.empty()) Check(diagram.problems.size() == 1 && diagram.problems[0].line == 0);
  const double maximum = folio::LinesMaximum(diagram.lines);
  Check(maximum >= 0 && std::isfinite(maximum));
  for (const folio::DiagramLine& line : diagram.lines) {
    Check(std::isfinite(line.value));
    Check(line.value <= maximum);
    const folio::BarLayout layout = folio::LayoutBar(300, 20, line.value, maximum, 2, 2);
    Check(layout.bar.Right() <= 296);
    if (line.value == maximum && maximum > 0) Check(layout.bar.Right() == 296);
    (void)folio::FormatBarValue(line.value, ',');
  }
  for (const folio::DataFileProblem& problem : diagram.problems) {
    Check(problem.line >= 0 && static_cast<std::size_t>(problem.line) <= diagram.lines.size());
  }
  return 0;
}
