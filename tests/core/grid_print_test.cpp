// Printing grids: the column groups and the table lines.

#include "core/print/grid_print.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct GroupCase {
  int columns;
  int printColumns;
  std::vector<ColumnGroup> groups;
};

TEST(PrintColumnGroupsTest, GroupsOverlapByOneColumnAndAlwaysEnd) {
  const std::vector<GroupCase> cases = {
      {10, 4, {{1, 4}, {4, 7}, {7, 9}}},  // three tables, each after column 0
      {5, 0, {{1, 4}}},                   // not set: one table with every column
      {5, 2, {{1, 2}, {2, 3}, {3, 4}}},
      {5, 20, {{1, 4}}},   // wider than the grid
      {10, 1, {{1, 9}}},   // below 2 counts as not set: it would never advance
      {10, -3, {{1, 9}}},  // negative: it would walk backwards
      {2, 4, {{1, 1}}},
      {1, 4, {{1, 0}}},  // only column 0
  };
  for (const GroupCase& c : cases) {
    EXPECT_THAT(PrintColumnGroups(c.columns, c.printColumns), ElementsAreArray(c.groups))
        << c.columns << " columns, print_column " << c.printColumns;
  }
}

// Cells "rRcC" for a grid of the given size.
std::vector<std::vector<std::string>> Cells(int rows, int columns) {
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c)
      cells[static_cast<std::size_t>(r)].push_back("r" + std::to_string(r) + "c" + std::to_string(c));
  }
  return cells;
}

// The cell texts of each table, one string per row.
std::vector<std::vector<std::string>> TableRows(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> tables;
  std::string row;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("<table", 0) == 0) tables.emplace_back();
    if (lines[i] == "  <tr>") row.clear();
    if (lines[i].rfind("     <td", 0) == 0) row += (row.empty() ? "" : " ") + lines[i + 1];
    if (lines[i] == "  </tr>") tables.back().push_back(row);
  }
  return tables;
}

TEST(BuildGridPrintLinesTest, EveryTableRepeatsColumnZeroBeforeItsGroup) {
  const auto tables = TableRows(BuildGridPrintLines(Cells(2, 10), 10, {}, true, 4));
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_THAT(tables[0], ElementsAre("r0c0 r0c1 r0c2 r0c3 r0c4", "r1c0 r1c1 r1c2 r1c3 r1c4"));
  EXPECT_THAT(tables[1], ElementsAre("r0c0 r0c4 r0c5 r0c6 r0c7", "r1c0 r1c4 r1c5 r1c6 r1c7"));
  EXPECT_THAT(tables[2], ElementsAre("r0c0 r0c7 r0c8 r0c9", "r1c0 r1c7 r1c8 r1c9"));
}

TEST(BuildGridPrintLinesTest, ColoursFollowRowsOrColumnsAndEmptyCellsAreBlank) {
  std::vector<std::vector<std::string>> cells = Cells(3, 3);
  cells[2][2].clear();
  const GridPrintColours colours{"FF0000", "00FF00", ""};
  EXPECT_THAT(BuildGridPrintLines(cells, 3, colours, true, 0),
              ElementsAre("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">",  //
                          "  <tr>",                                                    //
                          "     <td bgcolor=\"#FF0000\">", "r0c0", "      </td>",      //
                          "     <td bgcolor=\"#FF0000\">", "r0c1", "      </td>",      // row 0 is fixed
                          "     <td bgcolor=\"#FF0000\">", "r0c2", "      </td>",      //
                          "  </tr>",                                                   //
                          "  <tr>",                                                    //
                          "     <td bgcolor=\"#FF0000\">", "r1c0", "      </td>",      // column 0 is fixed
                          "     <td>", "r1c1", "      </td>",                        // odd row: no odd colour
                          "     <td>", "r1c2", "      </td>",                        //
                          "  </tr>",                                                 //
                          "  <tr>",                                                  //
                          "     <td bgcolor=\"#FF0000\">", "r2c0", "      </td>",    //
                          "     <td bgcolor=\"#00FF00\">", "r2c1", "      </td>",    // even row
                          "     <td bgcolor=\"#00FF00\">", "&nbsp;", "      </td>",  // an empty cell
                          "  </tr>",                                                 //
                          "</table><p>"));
  // By columns, column 2 is even and column 1 odd in every row below the fixed one.
  const std::vector<std::string> byColumns = BuildGridPrintLines(cells, 3, colours, false, 0);
  EXPECT_EQ(byColumns[16], "     <td>");                      // row 1, column 1
  EXPECT_EQ(byColumns[19], "     <td bgcolor=\"#00FF00\">");  // row 1, column 2
}

}  // namespace
}  // namespace folio::test
