// Item files of list boxes and combo boxes, and the numbers of input controls.

#include "core/kinds/item_files.h"

#include <climits>
#include <gtest/gtest.h>

#include "core/kinds/input_values.h"
#include "test_support.h"

namespace folio::test {
namespace {

TEST(ListBoxItems, EveryLineIsOneItemCutAtTheFirstSeparator) {
  const std::vector<ItemLine> items =
      ParseListBoxItems(Cp("Предохранитель F1#;#html_load*html_see*pages\\ref\\f1.htm\r\n"
                           "\r\n"
                           "Без значения\r\n"
                           "a#;#b#;#c\n"
                           "#;#только значение\r"
                           "последняя"));
  const std::vector<ItemLine> expected = {
      {Cp("Предохранитель F1"), "html_load*html_see*pages\\ref\\f1.htm"},
      {"", ""},
      {Cp("Без значения"), ""},
      {"a", "b#;#c"},
      {"", Cp("только значение")},
      {Cp("последняя"), ""},
  };
  EXPECT_EQ(items, expected);
}

TEST(ListBoxItems, EmptyFileAndTrailingBreakMakeNoEmptyLastItem) {
  EXPECT_TRUE(ParseListBoxItems("").empty());
  EXPECT_EQ(ParseListBoxItems("a#;#1\r\n").size(), 1u);
  // A file of one line break is one empty item (it replaces what a box shows).
  EXPECT_EQ(ParseListBoxItems("\r\n"), (std::vector<ItemLine>{{"", ""}}));
}

TEST(ListBoxItems, KeptLineGivesBackTheValue) {
  struct Case {
    ItemLine item;
    std::string line;
  };
  for (const Case& c : {Case{{"cap", "val"}, "cap#;#val"}, Case{{"cap", ""}, "cap#;#"},
                        Case{{"", "x#;#y"}, "#;#x#;#y"}, Case{{"", ""}, "#;#"},
                        Case{{"cap#;", ""}, "cap#;"}}) {  // a caption that would run into the separator
    EXPECT_EQ(ListBoxLine(c.item), c.line);
    EXPECT_EQ(ListBoxLineValue(c.line), c.item.value) << c.line;
  }
  EXPECT_EQ(ListBoxLineValue("no separator"), "");
}

TEST(ComboBoxItems, LinesWithoutCaptionAreLeftOut) {
  // A caption and a value; a line starting with ";"; a caption without ";"; an
  // empty line; a value holding further ";".
  const std::vector<ItemLine> items =
      ParseComboBoxItems(Cp("0,5 А;pages\\ref\\f05.htm\r\n;ничего\r\nБез значения\r\n\r\nx;a;b\r\n"));
  const std::vector<ItemLine> expected = {
      {Cp("0,5 А"), "pages\\ref\\f05.htm"},
      {Cp("Без значения"), ""},
      {"x", "a;b"},
  };
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(ParseComboBoxItems(";\r\n\r\n;;\n").empty());
}

TEST(NumberValue, DigitsGiveTheirNumberAnythingElseZero) {
  struct Case {
    const char* text;
    int value;
  };
  for (const Case& c :
       {Case{"12", 12}, Case{"007", 7}, Case{"", 0}, Case{"12a", 0}, Case{"abc", 0},
        Case{"2147483647", INT_MAX}, Case{"2147483648", 0}, Case{"99999999999999999999", 0}}) {
    EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
  }
}

TEST(ClampToRange, MinimumFirstThenMaximum) {
  struct Case {
    int value, minimum, maximum, result;
  };
  for (const Case& c :
       {Case{5, -1, 1000000, 5}, Case{-7, -1, 1000000, -1}, Case{2000000, -1, 1000000, 1000000},
        Case{3, 10, 5, 5}, Case{20, 10, 5, 5}, Case{INT_MIN, INT_MIN, INT_MAX, INT_MIN}}) {
    EXPECT_EQ(ClampToRange(c.value, c.minimum, c.maximum), c.result)
        << c.value << " in " << c.minimum << ".." << c.maximum;
  }
}

}  // namespace
}  // namespace folio::test
