// Grids: keys, cell colours, loading a table data file, and printing through the
// preview in groups of columns.

#include <QJsonArray>
#include <gmock/gmock.h>

#include "objects/html_display.h"
#include "objects/sk_grid.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A parts list of 3 rows and 10 columns.
std::string PartsData() {
  // The header gives rows#columns, "3#10". The cells follow one per line, row by row, each named
  // r<row>c<column>.
  std::string data = "3#10\n";
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 10; ++column)
      data += "r" + std::to_string(row) + "c" + std::to_string(column) + "\n";
  }
  return data;
}

class GridTest : public ObjectsTest {
 protected:
  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    // The standard commands make "grid_print" reachable through RunAction.
    RegisterStandardCommands(commands_);
    dir_.Write("parts.txt", PartsData());
  }
  void TearDown() override {
    ObjectsTest::TearDown();
    SetArchiveMessageSink(nullptr);
  }

  TSkGrid& Build(const std::string& keys) {
    TSkStract& engine = BuildScreen("[main]\ntype=form\n[g]\ntype=grid\nwidth=380\nheight=200\n" + keys);
    // Find gives null when no grid "g" was built; the expectation reports that before the
    // dereference.
    auto* grid = engine.Find<TSkGrid>("g", ObjectKind::Grid);
    EXPECT_NE(grid, nullptr);
    return *grid;
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(message.text));
    return texts;
  }
};

TEST_F(GridTest, KeysSetColoursWidthsAndFonts) {
  TSkGrid& grid = Build(
      "color_fix=#FF0000\ncolor_even=#00FF00\ncolor_noteven=#0000FF\ndraw_line=0\n"
      "width_cell=50\nwidth_fix=90\nfont_fix=Sans*11*#FFFFFF*b\nprint_column=4\n");
  EXPECT_TRUE(grid.CustomPaint());
  EXPECT_FALSE(grid.AlternateByRows());
  EXPECT_EQ(grid.columnWidth(0), 90);
  EXPECT_EQ(grid.columnWidth(3), 50);
  // Row 0 and column 0 are fixed, so color_fix wins there. With draw_line=0 the rest alternate by
  // column: even column 2 is green, odd column 3 blue.
  EXPECT_EQ(grid.CellColour(0, 3), QColor(255, 0, 0));  // fixed row
  EXPECT_EQ(grid.CellColour(2, 0), QColor(255, 0, 0));  // fixed column
  EXPECT_EQ(grid.CellColour(1, 2), QColor(0, 255, 0));  // even column
  EXPECT_EQ(grid.CellColour(2, 3), QColor(0, 0, 255));  // odd column
  // font_fix applies only to fixed cells: (0,1) is in the fixed row and gets bold and the white
  // text colour, while (1,1) does not.
  EXPECT_TRUE(grid.CellFont(0, 1).bold());
  EXPECT_FALSE(grid.CellFont(1, 1).bold());
  EXPECT_EQ(grid.TextColour(0, 1), QColor(255, 255, 255));

  // A colour never given paints nothing of its own.
  TSkGrid& plain = Build("color_even=#00FF00\n");
  EXPECT_TRUE(plain.AlternateByRows()) << "only draw_line=0 alternates by columns";
  // Alternating by rows, even row 2 takes color_even. Row 1 would need color_noteven, which is not
  // given, so it has no colour.
  EXPECT_EQ(plain.CellColour(2, 1), QColor(0, 255, 0));
  EXPECT_EQ(plain.CellColour(1, 1), std::nullopt);
}

TEST_F(GridTest, PrintGroupsTenColumnsByFourAndKeepsTheColours) {
  TSkGrid& grid = Build("load=parts.txt\ncolor_fix=#FF0000\nprint_column=4\n");
  // The column count comes from the file header, not the 380-pixel width.
  ASSERT_EQ(grid.columnCount(), 10);
  std::string printed;
  QWidget* owner = nullptr;
  // PrintGrid hands the preview's owner widget and the page display to the callback. The test
  // captures the text instead of showing a preview.
  grid.PrintGrid([&](QWidget& previewOwner, PageView& display) {
    owner = &previewOwner;
    // One cell text per line (the cells' own blanks dropped).
    printed = LightDisplay(display).toPlainText().remove(QLatin1Char(' ')).toStdString();
  });
  EXPECT_EQ(owner, grid.parentWidget());
  // Three tables: columns 1-4, 4-7 and 7-9, each after column 0.
  EXPECT_THAT(printed, HasSubstr("r0c0\nr0c1\nr0c2\nr0c3\nr0c4\n"));
  EXPECT_THAT(printed, HasSubstr("r2c0\nr2c4\nr2c5\nr2c6\nr2c7\n"));
  EXPECT_THAT(printed, HasSubstr("r1c0\nr1c7\nr1c8\nr1c9"));

  // PrintDocument returns the HTML one line per element; the first cell is fixed and carries
  // color_fix as its bgcolor.
  const std::vector<std::string> document = grid.PrintDocument();
  EXPECT_THAT(std::vector<std::string>(document.begin(), document.begin() + 6),
              ElementsAre("<html>", "<head></head>", "<body >",
                          "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">", "  <tr>",
                          "     <td bgcolor=\"#FF0000\">"));
  EXPECT_EQ(document.back(), "</html>");
}

TEST_F(GridTest, WithoutThePrintLayerPrintingSaysSoAndABadFileChangesNothing) {
  // The column count "x" is not an integer, so the load is rejected and the grid keeps its 5 x 5
  // size.
  dir_.Write("bad.txt", "2#x\na\n");
  TSkGrid& grid = Build("load=bad.txt\n");
  EXPECT_EQ(grid.rowCount(), 5);
  EXPECT_EQ(grid.columnCount(), 5);
  built_->RunAction("grid_print*g");
  EXPECT_THAT(MessageTexts(), ElementsAre("Файл данных bad.txt, строка 1: 'x' is not a valid integer value",
                                          "Печать в этой версии недоступна."));
}

TEST_F(GridTest, DescribeGivesCellsAndTheirColours) {
  TSkGrid& grid = Build("load=parts.txt\ncolor_fix=#FF0000\ncolor_even=#00FF00\n");
  QJsonObject out;
  grid.Describe(out);
  // The cells come row by row from the file, three rows of ten.
  const QJsonArray cells = out["cells"].toArray();
  ASSERT_EQ(cells.size(), 3);
  EXPECT_EQ(cells[1].toArray()[2].toString(), "r1c2");
  const QJsonArray colours = out["cellColors"].toArray();
  // Column 4 shows each rule at once: fixed row 0 is red, even row 2 green, and row 1, with no
  // colour given, is null.
  EXPECT_EQ(colours[0].toArray()[4].toString(), "#FF0000");
  EXPECT_EQ(colours[2].toArray()[4].toString(), "#00FF00");
  EXPECT_TRUE(colours[1].toArray()[4].isNull());
}

}  // namespace
}  // namespace folio::test
