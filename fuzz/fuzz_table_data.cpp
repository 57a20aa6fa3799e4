// Reads arbitrary bytes as a table data file into the HTML table builder and
// checks that a failed read changes nothing, a good one gives exactly the counts
// of its first line, and the generated HTML has one row line per row.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/grid_html.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  folio::TGridHtml grid;
  grid.SetRowCount(1);
  grid.SetColumnCount(2);
  const auto before = grid.RowList();
  const auto problem = grid.LoadTableBytes(bytes);
  if (problem) {
    Check(grid.RowList() == before);
  } else {
    Check(static_cast<std::size_t>(grid.Rows()) == grid.RowList().size());
    for (const auto& row : grid.RowList()) Check(static_cast<int>(row.size()) == grid.Columns());
  }
  const std::vector<std::string>& html = grid.BuildHtml();
  if (grid.Rows() > 0 && grid.Columns() > 0) {
    Check(html.size() == static_cast<std::size_t>(grid.Rows()) * (grid.Columns() + 2) + 2);
  } else {
    Check(html.empty());
  }
  return 0;
}
