// The HTML table builder: table data files, row and column counts, the table tag
// and the generated HTML.

#include "core/kinds/grid_html.h"

#include <gmock/gmock.h>

#include "core/base/message_sink.h"
#include "test_support.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// LoadTableBytes returns an empty optional on success; otherwise it returns a line and a detail in
// the one-byte code page, hence the conversion before comparing. The first line is "rows#columns",
// and each later line is one cell.
TEST(TGridHtmlTest, DataFileFillsTheTableOnlyWhenItHoldsEveryCell) {
  TGridHtml grid;
  // Five cells for a 2 x 3 table: nothing changes, and the reader is told why.
  const auto shortFile = grid.LoadTableBytes("2#3\na\nb\nc\nd\ne\n");
  ASSERT_TRUE(shortFile.has_value());
  EXPECT_EQ(shortFile->line, 0);
  EXPECT_EQ(Cp1251ToUtf8(shortFile->detail), "ячеек в файле 5, нужно 6");
  EXPECT_EQ(grid.Rows(), 0);

  // Six cells fill it row by row; a line after them and text after a second "#" are ignored.
  EXPECT_FALSE(grid.LoadTableBytes("2#3#note\r\na\r\nb\r\nc\r\nd\r\ne\r\nf\r\nextra").has_value());
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Columns(), 3);
  EXPECT_THAT(grid.RowList(), ElementsAre(ElementsAre("a", "b", "c"), ElementsAre("d", "e", "f")));
}

TEST(TGridHtmlTest, BadDataFilesLeaveTheTableAsItWas) {
  struct Case {
    const char* bytes;
    int line;
    const char* detail;  // UTF-8
  };
  const Case cases[] = {
      {"", 0, "файл пуст"},
      {"2x#3\na\n", 1, "'2x' is not a valid integer value"},
      {"2\na\nb\n", 1, "'' is not a valid integer value"},  // the column count is missing
      {"-1#3\n", 1, "число строк и столбцов не может быть отрицательным"},
      {"100001#0\n", 1, "таблица больше миллиона ячеек"},
      {"2000#2000\n", 1, "таблица больше миллиона ячеек"},
  };
  for (const Case& c : cases) {
    TGridHtml grid;
    // A valid 1 x 2 table is loaded first, so each failing load can be seen to leave it untouched.
    ASSERT_FALSE(grid.LoadTableBytes("1#2\nx\ny\n").has_value());
    const auto problem = grid.LoadTableBytes(c.bytes);
    ASSERT_TRUE(problem.has_value()) << c.bytes;
    EXPECT_EQ(problem->line, c.line) << c.bytes;
    EXPECT_EQ(Cp1251ToUtf8(problem->detail), c.detail) << c.bytes;
    EXPECT_THAT(grid.RowList(), ElementsAre(ElementsAre("x", "y"))) << c.bytes;
  }
  // DataFileMessage joins the file name, the line number and the detail into one message.
  EXPECT_EQ(Cp1251ToUtf8(DataFileMessage("data\\t.txt", {3, Cp("нет знака \"=\"")})),
            "Файл данных data\\t.txt, строка 3: нет знака \"=\"");
}

// SetRowCount and SetColumnCount change only the end of the table: rows are kept or dropped from
// the bottom, and new blank cells hold a single space.
TEST(TGridHtmlTest, RowAndColumnCountsGrowAndShrinkFromTheEnd) {
  TGridHtml grid;
  // "line" then "row": every row gets its cells, blank ones.
  grid.SetRowCount(2);
  grid.SetColumnCount(2);
  EXPECT_THAT(grid.RowList(), ElementsAre(ElementsAre(" ", " "), ElementsAre(" ", " ")));
  // A growing "line" after "row" leaves the new rows without cells: they render as &nbsp;.
  grid.SetRowCount(3);
  EXPECT_THAT(grid.RowList()[2], IsEmpty());
  const std::vector<std::string>& html = grid.BuildHtml();
  // Three from the end is the one cell of the empty last row, and row 2 takes the same grey as row
  // 0.
  EXPECT_EQ(html[html.size() - 3], "<td bgcolor=\"#CCCCCC\">&nbsp;</td>");

  grid.LoadTableBytes("5#1\na\nb\nc\nd\ne\n");
  grid.SetRowCount(3);
  EXPECT_THAT(grid.RowList(), ElementsAre(ElementsAre("a"), ElementsAre("b"), ElementsAre("c")));

  // Sizes past the limits are refused whole.
  EXPECT_FALSE(grid.SetColumnCount(kMaxTableCount + 1));
  // The refused call leaves the column count at the 1 set by the data file.
  EXPECT_EQ(grid.Columns(), 1);
}

// When a column width is set, the width comes from the columns: firstColumnWidth + columnWidth × 3
// = 100 + 150 = 250, and with no first width all four columns use columnWidth, 4 × 50 = 200.
// Otherwise a tableWidth of 0 means 100%, a positive value is used as is, and a negative one drops
// the attribute; the height follows the same three cases.
TEST(TGridHtmlTest, TableTagWidthComesFromColumnWidthsFirst) {
  struct Case {
    int firstColumn, column, table, height;
    const char* tag;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {100, 50, 640, 0,
       "<table width=\"250\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {0, 50, -1, 0,
       "<table width=\"200\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {0, 0, 640, -5, "<table width=\"640\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
      {0, 0, -1, 300, "<table height=\"300\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">"},
  };
  for (const Case& c : cases) {
    TGridHtml grid;
    grid.SetRowCount(1);
    grid.SetColumnCount(4);
    grid.firstColumnWidth = c.firstColumn;
    grid.columnWidth = c.column;
    grid.tableWidth = c.table;
    grid.tableHeight = c.height;
    EXPECT_EQ(grid.TableTag(), c.tag);
  }
}

TEST(TGridHtmlTest, HtmlAlternatesColoursAndSetsWidthsInTheFirstRow) {
  TGridHtml grid;
  // The last cell line is empty, so the fourth cell is empty and renders as &nbsp;.
  ASSERT_FALSE(grid.LoadTableBytes("2#2\nU\nI\n5\n\n").has_value());
  grid.firstColumnWidth = 80;
  grid.columnWidth = 40;
  grid.cellSpacing = 0;
  // Row 0 is grey and carries each column's Width, 80 then 40, which sum to the table width of
  // 120; row 1 is white.
  EXPECT_THAT(
      grid.BuildHtml(),
      ElementsAre("<table width=\"120\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">",
                  "<tr>", "<td Width=\"80\" bgcolor=\"#CCCCCC\">U</td>",
                  "<td Width=\"40\" bgcolor=\"#CCCCCC\">I</td>", "</tr>",  //
                  "<tr>", "<td bgcolor=\"#FFFFFF\">5</td>", "<td bgcolor=\"#FFFFFF\">&nbsp;</td>", "</tr>",
                  "</table>"));
  grid.alternateByRows = false;
  const std::vector<std::string>& byColumns = grid.BuildHtml();
  // By columns the colours follow the column, so in row 1 column 0 is grey and column 1 is white.
  EXPECT_EQ(byColumns[6], "<td bgcolor=\"#CCCCCC\">5</td>");
  EXPECT_EQ(byColumns[7], "<td bgcolor=\"#FFFFFF\">&nbsp;</td>");

  grid.SetColumnCount(0);
  // With no columns, BuildHtml gives no lines at all, not even the table tag.
  EXPECT_THAT(grid.BuildHtml(), IsEmpty());
}

TEST(TGridHtmlTest, AskingForAMissingRowIsReported) {
  TGridHtml grid;
  grid.SetRowCount(2);
  grid.SetColumnCount(3);
  RecordingMessageSink sink;
  // Row checks its index against the row count: index 2 of a two-row table gives nullptr and one
  // message naming the row and the size as rows,columns.
  EXPECT_NE(grid.Row(1, &sink), nullptr);
  EXPECT_EQ(grid.Row(2, &sink), nullptr);
  ASSERT_EQ(sink.Messages().size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(sink.Messages()[0].text),
            "Ошибка при обращение к таблице.\r\nСтрока: 2. Размер таблицы: 2,3");
}

}  // namespace
}  // namespace folio::test
