#pragma once
// Printing a grid: its cells become HTML tables, one per group of columns, for the
// print preview.
//
// Column groups. With C columns and W print columns ("print_column"):
// span := W - 1 (C - 1 when W is not set), first := 1, and span shrinks so that
// first + span never passes the last column C - 1. Each group prints the columns
// first .. first + span, each row led by column 0; the next group starts on the
// column the group before ended on (that column prints twice). It stops when first
// reaches the last column. So 10 columns with W = 4 give the groups 1-4, 4-7, 7-9.
//
// W below 2 counts as not set (one table with every column): with 1 the groups
// would never advance and with a negative number they would walk backwards, so no
// printing would ever end.
//
// A table is "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">", one "  <tr>"
// ... "  </tr>" per row and "</table><p>"; a cell is three lines: "     <td" plus
// " bgcolor=\"#RRGGBB\"" when it has a colour, ">"; the text ("&nbsp;" when empty);
// "      </td>". Column 0 and row 0 take the fixed colour; the other cells the even
// colour when their row (alternating by rows) or column (by columns) is even, the
// odd colour otherwise.

#include <string>
#include <vector>

namespace folio {

struct ColumnGroup {
  int first = 1;  // the first and last column printed after column 0
  int last = 1;   // last < first: the group prints column 0 alone
  bool operator==(const ColumnGroup&) const = default;
};

// The print columns in force: W, or 0 (not set) for W below 2.
int EffectivePrintColumns(int printColumns);

std::vector<ColumnGroup> PrintColumnGroups(int columns, int printColumns);

struct GridPrintColours {
  std::string fixed;  // "RRGGBB" upper-case, or "" for no colour
  std::string even;
  std::string odd;
};

// The table lines for the cells (rows of texts; a missing cell counts as empty).
// The caller frames them as a document (AddHtmlHeader, AddHtmlFooter).
std::vector<std::string> BuildGridPrintLines(const std::vector<std::vector<std::string>>& cells, int columns,
                                             const GridPrintColours& colours, bool alternateByRows,
                                             int printColumns);

}  // namespace folio
