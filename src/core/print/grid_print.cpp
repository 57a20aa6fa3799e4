/*
 * Turns a grid's cell texts into HTML table lines for the print preview. PrintColumnGroups splits
 * the columns after column 0 into overlapping groups, and BuildGridPrintLines writes one table per
 * group, every row led by column 0. AddCell writes the three lines of a cell, and CellText reads a
 * cell with bounds checks, so short rows and a short list of rows print as empty cells.
 */
#include "core/print/grid_print.h"

#include <cstddef>

#include "core/base/values.h"

namespace folio {
namespace {

void AddCell(std::vector<std::string>& lines, const std::string& colour, const std::string& text) {
  std::string open = "     <td";
  if (!colour.empty()) open += " bgcolor=\"#" + colour + "\"";
  open += '>';
  lines.push_back(std::move(open));
  // "&nbsp;" with its semicolon: the display would show a bare "&nbsp" as text.
  lines.push_back(text.empty() ? std::string("&nbsp;") : text);
  lines.emplace_back("      </td>");
}

const std::string& CellText(const std::vector<std::vector<std::string>>& cells, int row, int column) {
  // A static empty string, so the reference returned for a missing cell stays valid after the
  // call.
  static const std::string kEmpty;
  if (row < 0 || static_cast<std::size_t>(row) >= cells.size()) return kEmpty;
  const std::vector<std::string>& cellsOfRow = cells[static_cast<std::size_t>(row)];
  if (column < 0 || static_cast<std::size_t>(column) >= cellsOfRow.size()) return kEmpty;
  return cellsOfRow[static_cast<std::size_t>(column)];
}

}  // namespace

int EffectivePrintColumns(int printColumns) { return printColumns < 2 ? 0 : printColumns; }

std::vector<ColumnGroup> PrintColumnGroups(int columns, int printColumns) {
  const int w = EffectivePrintColumns(printColumns);
  const int lastColumn = columns - 1;
  int span = w != 0 ? w - 1 : lastColumn;
  int first = 1;
  // With one column the span becomes -1, so the only group is {1, 0} and each row prints column 0
  // alone.
  if (first + span > lastColumn) span = lastColumn - first;
  std::vector<ColumnGroup> groups;
  // Every group but the last moves first on by at least one column, so the loop
  // ends after at most `columns` groups; the bound only guards that reasoning.
  for (int guard = 0; guard <= columns; ++guard) {
    groups.push_back({first, first + span});
    first += span;
    if (first + span > lastColumn) span = lastColumn - first;
    if (first == lastColumn || span <= 0) break;
  }
  return groups;
}

std::vector<std::string> BuildGridPrintLines(const std::vector<std::vector<std::string>>& cells, int columns,
                                             const GridPrintColours& colours, bool alternateByRows,
                                             int printColumns) {
  std::vector<std::string> lines;
  const int rows = static_cast<int>(cells.size());
  for (const ColumnGroup& group : PrintColumnGroups(columns, printColumns)) {
    lines.emplace_back("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
    for (int i = 0; i < rows; ++i) {
      lines.emplace_back("  <tr>");
      // Column 0 leads every row of every table; with no columns the row stays empty.
      if (columns > 0) AddCell(lines, colours.fixed, CellText(cells, i, 0));
      for (int k = group.first; k <= group.last && k < columns; ++k) {
        const bool even = alternateByRows ? IsEven(i) : IsEven(k);
        // Row 0 takes the fixed colour in every column, so the header row ignores the alternation.
        const std::string& colour = i == 0 ? colours.fixed : even ? colours.even : colours.odd;
        AddCell(lines, colour, CellText(cells, i, k));
      }
      lines.emplace_back("  </tr>");
    }
    lines.emplace_back("</table><p>");
  }
  return lines;
}

}  // namespace folio
