// Diagram data files, the maximum rules and the geometry of a bar.

#include "core/kinds/diagram_data.h"

#include <gmock/gmock.h>

#include "test_support.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

TEST(DiagramDataTest, CaptionsTakeTheValueOfTheirFirstLine) {
  const DiagramData data = ParseDiagramFile(Cp("Нагрузка=12,5\r\nНАГРУЗКА=99\nFan=7.25\n"));
  ASSERT_EQ(data.lines.size(), 3u);
  EXPECT_EQ(data.lines[0].value, 12.5);
  EXPECT_EQ(data.lines[1].value, 12.5);  // same caption in another case
  EXPECT_EQ(data.lines[2].value, 7.25);  // a point reads as well as a comma
  EXPECT_TRUE(data.problems.empty());
}

TEST(DiagramDataTest, BadLinesCountAsZeroAndAreReportedWithTheirLine) {
  const DiagramData data = ParseDiagramFile("a=x1\nno equals\nc= 3 \nd=1e999\ne=nan\n");
  EXPECT_THAT(data.lines, ElementsAre(Field(&DiagramLine::value, 0.0), Field(&DiagramLine::caption, ""),
                                      Field(&DiagramLine::value, 3.0), Field(&DiagramLine::number, false),
                                      Field(&DiagramLine::number, false)));
  std::vector<std::string> problems;
  for (const DataFileProblem& p : data.problems)
    problems.push_back(std::to_string(p.line) + " " + Cp1251ToUtf8(p.detail));
  EXPECT_THAT(problems, ElementsAre("1 значение не число: x1", "2 нет знака \"=\"",
                                    "4 значение не число: 1e999", "5 значение не число: nan"));
  EXPECT_THAT(ParseDiagramFile("").problems, ElementsAre(DataFileProblem{0, Cp("файл пуст")}));
}

TEST(DiagramDataTest, DecimalNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"12,5", true, 12.5}, {"-3", true, -3}, {"+.5", true, 0.5},  {"1E3", true, 1000},
                        {"5.", true, 5},      {"", false, 0},   {"1,2,3", false, 0}, {"0x10", false, 0},
                        {"1e", false, 0},     {"-", false, 0},  {"inf", false, 0}};
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(ParseDecimal(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(DiagramMaximumTest, ALoadStartsFromZeroAndMaximumOnlyRises) {
  // "max" before "load" is undone by the load, which starts again from 0.
  double maximum = RaiseMaximum(0, 500);
  maximum = 0;  // ClearBars
  const DiagramData data = ParseDiagramFile("a=100\nb=50\nc=-20\nd=x\n");
  maximum = RaiseMaximum(maximum, LinesMaximum(data.lines));
  EXPECT_EQ(maximum, 100);
  // After the load "max" can only raise it.
  EXPECT_EQ(RaiseMaximum(maximum, 80), 100);
  EXPECT_EQ(RaiseMaximum(maximum, 120), 120);
  // Nothing positive: the maximum stays 0.
  EXPECT_EQ(LinesMaximum(ParseDiagramFile("a=0\nb=-4\nc=q\n").lines), 0);
}

TEST(LayoutBarTest, BarsShareOneScaleEndingTwoMarginsFromTheRight) {
  struct Case {
    int width;
    double value, maximum;
    int barRight;
  };
  const Case cases[] = {
      {300, 100, 100, 296},  // the maximum ends at w - 2g
      {300, 50, 100, 148},   // (w - 4) / 2
      {301, 50, 100, 148},   // 297 / 2 = 148.5 rounds to the even 148
      {303, 50, 100, 150},   // 149.5 rounds to the even 150
      {300, 0, 100, 0},      // no bar
      {300, 40, 0, 0},       // maximum 0: scale 0
      {300, -10, 100, -30},  // a negative value: nothing to draw
  };
  for (const Case& c : cases) {
    const BarLayout layout = LayoutBar(c.width, 20, c.value, c.maximum, 2, 2);
    EXPECT_EQ(layout.bar.Right(), c.barRight) << c.width << " " << c.value;
    EXPECT_EQ(layout.bar.x, 2);
    EXPECT_EQ(layout.bar.y, 2);
    EXPECT_EQ(layout.bar.Bottom(), 16);  // h - g - s
  }
  const BarLayout layout = LayoutBar(300, 20, 1, 10, 2, 2);
  EXPECT_EQ(layout.scale, 29.6);
  EXPECT_EQ(layout.text, (Rect{7, 2, 289, 14}));       // g + 5 .. w - 2g
  EXPECT_EQ(layout.separator, (Rect{0, 18, 300, 2}));  // the strip below the bar
}

TEST(FormatBarValueTest, ShortestFormWithTheSystemSeparator) {
  EXPECT_EQ(FormatBarValue(12.5, ','), "12,5");
  EXPECT_EQ(FormatBarValue(12.5, '.'), "12.5");
  EXPECT_EQ(FormatBarValue(0, ','), "0");
  EXPECT_EQ(FormatBarValue(1.0 / 3, '.'), "0.333333333333333");
}

}  // namespace
}  // namespace folio::test
