// The HTML table: keys in section order, one rendering after the last key, data
// files and their errors.

#include <gmock/gmock.h>

#include "objects/html_display.h"
#include "objects/sk_html_grid.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class HtmlGridTest : public ObjectsTest {
 protected:
  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    // The first line "2#3" gives two rows of three columns, and six cells follow in row order;
    // "short.txt" is later refused because it has 2 of the 2 × 3 = 6 cells this header asks for.
    dir_.Write("ratings.txt", Cp("2#3\nПараметр\nЗначение\nЕд.\nНапряжение\n0...30\nВ\n"));
  }
  void TearDown() override {
    ObjectsTest::TearDown();
    // The sink is detached only after the base teardown, so messages raised while the screen is
    // torn down are still recorded.
    SetArchiveMessageSink(nullptr);
  }

  // Appends the given keys to the "t" section of a one-form screen, then finds that control as an
  // HtmlGrid; every test here builds through this.
  TskHtmlGrid& Build(const std::string& keys) {
    TSkStract& engine = BuildScreen("[main]\ntype=form\n[t]\ntype=html_grid\nwidth=300\nheight=200\n" + keys);
    auto* grid = dynamic_cast<TskHtmlGrid*>(engine.GetComponent("t", ObjectKind::HtmlGrid));
    EXPECT_NE(grid, nullptr);
    return *grid;
  }
};

TEST_F(HtmlGridTest, RendersOnceWithEveryKeyInForce) {
  TskHtmlGrid& grid = Build(
      "load=ratings.txt\ncolor_noteven=#DDEEFF\ncolor_even=#FFFFFF\nwidth_one_row=100\nwidth_row=50\n"
      "width_table=640\nsize_bordur=0\n");
  // Nine keys are applied, yet the table is rendered only once, after the last key.
  EXPECT_EQ(grid.RenderCount(), 1);
  EXPECT_EQ(grid.Builder().OutputLines().front(),
            "<table width=\"200\" height=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">");
  // Element 2 is the first cell, after the table tag and "<tr>"; it takes width_one_row and the
  // color_noteven colour.
  EXPECT_EQ(grid.Builder().OutputLines()[2], Cp("<td Width=\"100\" bgcolor=\"#DDEEFF\">Параметр</td>"));
  EXPECT_THAT(LightDisplay(grid.Display()).toPlainText().toStdString(), HasSubstr("0...30"));
}

TEST_F(HtmlGridTest, RowsGrownAfterTheColumnCountHaveNoCells) {
  // A key pass as the engine runs it: rendering off, the keys, rendering on.
  TskHtmlGrid& grid = Build("");
  // Rows are set to 1, columns to 2, then rows to 2. In the expected output the first row has grey
  // cells holding a blank, and the added row has white cells holding "&nbsp;".
  ASSERT_TRUE(Apply(grid, "line", "1"));
  ASSERT_TRUE(Apply(grid, "row", "2"));
  ASSERT_TRUE(Apply(grid, "line", "2"));
  // Rendering stays off through the keys until FinishKeys turns it back on.
  EXPECT_FALSE(grid.RenderEnabled());
  FinishKeys(grid);
  EXPECT_THAT(
      grid.Builder().OutputLines(),
      ElementsAre(grid.Builder().TableTag(), "<tr>", "<td bgcolor=\"#CCCCCC\"> </td>",
                  "<td bgcolor=\"#CCCCCC\"> </td>", "</tr>", "<tr>", "<td bgcolor=\"#FFFFFF\">&nbsp;</td>",
                  "<td bgcolor=\"#FFFFFF\">&nbsp;</td>", "</tr>", "</table>"));
}

TEST_F(HtmlGridTest, ABadOrMissingFileIsReportedAndKeepsTheTable) {
  // Declares 2 × 3 but holds only two cells.
  dir_.Write("short.txt", "2#3\na\nb\n");
  TskHtmlGrid& grid = Build("load=ratings.txt\n");
  ASSERT_TRUE(Apply(grid, "load", "short.txt"));
  ASSERT_TRUE(Apply(grid, "load", "missing.txt"));
  FinishKeys(grid);
  // Both failed loads leave the two rows read from "ratings.txt" in place.
  EXPECT_EQ(grid.Builder().Rows(), 2);
  EXPECT_EQ(grid.Builder().RowList()[1][0], Cp("Напряжение"));
  std::vector<std::string> texts;
  // Messages are stored in Windows-1251 and are turned into UTF-8 to compare with the literals.
  for (const auto& message : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(message.text));
  EXPECT_THAT(texts, ElementsAre("Файл данных short.txt: ячеек в файле 2, нужно 6",
                                 "Не найден файл \r\nmissing.txt"));
  // No cell of the refused file ever reached the display.
  EXPECT_THAT(LightDisplay(grid.Display()).toPlainText().toStdString(), Not(HasSubstr("a")));
}

}  // namespace
}  // namespace folio::test
