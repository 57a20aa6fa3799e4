/*
 * Checks the string helpers used for action lists, star-separated items, search texts and HTML
 * pages. SplitFirst and CutFirst take a head off a string they shorten in place, and GetStarItem,
 * InsertIntoAction, CollapseWhitespace and ShortenAtWord work on copies. FindInList searches a
 * list of Windows-1251 captions without regard to case and reports each index it moves on to.
 * AddHtmlHeader and AddHtmlFooter frame a page's lines.
 */
#include "core/base/strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/base/cp1251.h"

namespace folio {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every head SplitFirst gives until the list is used up.
std::vector<std::string> WalkList(std::string text, std::string_view separator) {
  // Each SplitFirst call removes the head and its separator from text, so the loop ends once text
  // is empty. A final separator therefore leaves no empty head.
  std::vector<std::string> heads;
  while (!text.empty()) heads.push_back(SplitFirst(text, separator));
  return heads;
}

TEST(SplitFirstTest, WalksSeparatedLists) {
  struct Case {
    std::string text;
    std::string separator;
    std::vector<std::string> heads;
  };
  const std::vector<Case> cases = {
      {"a;b;c", ";", {"a", "b", "c"}},
      {"a;b;c;", ";", {"a", "b", "c"}},  // no empty item after a final separator
      {"a;;b", ";", {"a", "", "b"}},
      {";a", ";", {"", "a"}},
      {"form_show*x//html_go_back", "//", {"form_show*x", "html_go_back"}},
      {"a/b//c", "//", {"a/b", "c"}},
      {"abc", ";", {"abc"}},
      {"aXb", "x", {"aXb"}},  // the separator is compared with case
      {"a;b", "", {"a;b"}},
      {"", ";", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', separator '" + c.separator + "'");
    EXPECT_THAT(WalkList(c.text, c.separator), ElementsAreArray(c.heads));
  }
}

TEST(SplitFirstTest, MissingSeparatorTakesWholeTextAndEmptiesIt) {
  std::string text = "tree_go";
  EXPECT_EQ(SplitFirst(text, "*"), "tree_go");
  EXPECT_EQ(text, "");
}

TEST(SplitFirstTest, LeavesEverythingAfterTheFirstSeparator) {
  std::string text = "font*Arial*12";
  EXPECT_EQ(SplitFirst(text, "*"), "font");
  EXPECT_EQ(text, "Arial*12");
}

TEST(CutFirstTest, CutsHeadAndLeavesRest) {
  struct Case {
    std::size_t n;
    std::string text;
    std::string head;
    std::string rest;
  };
  // A count past the length takes all of the text, and zero takes nothing.
  const std::vector<Case> cases = {
      {2, "abc", "ab", "c"}, {3, "abc", "abc", ""}, {4, "abc", "abc", ""},
      {0, "abc", "", "abc"}, {1, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + ", text '" + c.text + "'");
    std::string text = c.text;
    EXPECT_EQ(CutFirst(c.n, text), c.head);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(GetStarItemTest, PicksItemCountedFromOne) {
  struct Case {
    std::string text;
    int n;
    std::string item;
  };
  // Items are counted from 1. Zero, negative counts and counts past the end, up to the largest
  // int, give an empty item. Two stars in a row hold an empty item.
  const std::vector<Case> cases = {
      {"a*b*c", 1, "a"}, {"a*b*c", 2, "b"}, {"a*b*c", 3, "c"}, {"a*b*c", 4, ""},
      {"a*b*c", 0, ""},  {"a*b*c", -1, ""}, {"a**c", 2, ""},   {"a**c", 3, "c"},
      {"a*b*", 3, ""},   {"", 1, ""},       {"abc", 1, "abc"}, {"a*b", 2147483647, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', n " + std::to_string(c.n));
    EXPECT_EQ(GetStarItem(c.text, c.n), c.item);
  }
}

TEST(InsertIntoActionTest, ReplacesOrAppendsValue) {
  struct Case {
    std::string action;
    std::string value;
    bool append;
    std::string expected;
  };
  // Every "insert" is replaced, as "a*vv" shows. Only when nothing changes does append add "*" and
  // the value, or just the value after a final "*". An empty action stays empty either way.
  const std::vector<Case> cases = {
      {"html_load*insert", "p", false, "html_load*p"},
      {"html_load*insert", "p", true, "html_load*p"},
      {"a*insert//b*insert", "x", true, "a*x//b*x"},
      {"a*insertinsert", "v", false, "a*vv"},
      {"tree_go", "p", true, "tree_go*p"},
      {"tree_go", "p", false, "tree_go"},
      {"tree_go*", "p", true, "tree_go*p"},                 // never a second "*"
      {"tree_go*Insert", "p", true, "tree_go*Insert*p"},    // "insert" is compared with case
      {"x*insert", "insert_more", false, "x*insert_more"},  // the value is not searched again
      {"x*insert", "insert", true, "x*insert*insert"},      // unchanged text counts as no replacement
      {"x*insert", "", true, "x*"},
      {"", "p", true, ""},
      {"", "p", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("action '" + c.action + "', value '" + c.value + "', append " + (c.append ? "on" : "off"));
    EXPECT_EQ(InsertIntoAction(c.action, c.value, c.append), c.expected);
  }
}

TEST(CollapseWhitespaceTest, CollapsesBlanksAndDropsLineBreaks) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A run of blanks becomes one, and CR and LF are dropped, so a break between blanks leaves one
  // blank. Tabs are kept and split blank runs: " \t " stays as it is.
  const std::vector<Case> cases = {
      {"one  two", "one two"},
      {"one     two", "one two"},
      {"one\r\ntwo", "onetwo"},
      {"one\ntwo", "onetwo"},
      {"one \r\n two", "one two"},
      {"one \n\n   two", "one two"},
      {"one\r\n  two", "one two"},
      {" one ", " one "},
      {"   one   ", " one "},
      {"one\t\ttwo", "one\t\ttwo"},
      {"one \t two", "one \t two"},
      {"\r\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(CollapseWhitespace(c.text), c.expected);
  }
}

TEST(ShortenAtWordTest, CutsBeforeLastBlankOfFirstCharacters) {
  struct Case {
    std::string text;
    int n;
    std::string expected;
  };
  // For n > 0 and a text at least n long, the first n - 1 characters are kept. If they hold a
  // blank, the text is cut before the last one and "..." added. For n = 8 that is "one two", cut
  // to "one...". With no blank the kept characters are returned as they are ("abcd", "a"). n = 0
  // leaves the text alone; a negative n gives empty.
  const std::vector<Case> cases = {
      {"one two three", 9, "one two..."},
      {"abcdefgh", 5, "abcd"},
      {"one two three", 0, "one two three"},
      {"one two three", 14, "one two three"},
      {"one two three", 13, "one two..."},  // a text of exactly n characters is shortened too
      {"one two three", 8, "one..."},
      {"one two three", 1, ""},
      {" abc", 3, "..."},
      {"a b", 2, "a"},
      {"one two three", -1, ""},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', n " + std::to_string(c.n));
    EXPECT_EQ(ShortenAtWord(c.text, c.n), c.expected);
  }
}

// A search list with Latin and Cyrillic captions in mixed case; the progress
// callback records every position it is set to.
class FindInListTest : public ::testing::Test {
 protected:
  // Passes start and prefixOnly through and records every index the progress callback gets.
  int Find(std::string_view text, int start, bool prefixOnly) {
    return FindInList(
        items_, Utf8ToCp1251(text), start, [this](int next) { calls_.push_back(next); }, prefixOnly);
  }

  const std::vector<std::string> items_ = {
      Utf8ToCp1251("Alpha"),   Utf8ToCp1251("Бета"), Utf8ToCp1251("gamma"),
      Utf8ToCp1251("АЛЬФА-2"), Utf8ToCp1251("ЁЛКА"), Utf8ToCp1251("beta"),
  };
  std::vector<int> calls_;
};

TEST_F(FindInListTest, FindsFirstMatchIgnoringCase) {
  struct Case {
    std::string text;
    int start;
    bool prefixOnly;
    int expected;
  };
  // Case is ignored for Latin and Cyrillic alike, "ё" included. prefixOnly requires a match at the
  // start of an item. Searching begins at start, and an empty text finds nothing.
  const std::vector<Case> cases = {
      {"ALPHA", 0, false, 0},  {"lph", 0, false, 0},  {"lph", 0, true, -1},    {"бета", 0, false, 1},
      {"БЕТ", 0, true, 1},     {"альфа", 0, true, 3}, {"лка", 0, false, 4},    {"ёл", 0, true, 4},
      {"ta", 0, false, 5},  // the Cyrillic "Бета" holds no Latin "ta"
      {"alpha", 1, false, -1}, {"beta", 2, true, 5},  {"omega", 0, false, -1}, {"", 0, false, -1},
      {"", 0, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', start " + std::to_string(c.start) +
                 (c.prefixOnly ? ", prefix only" : ", anywhere"));
    EXPECT_EQ(Find(c.text, c.start, c.prefixOnly), c.expected);
  }
}

TEST_F(FindInListTest, ProgressGetsNextIndexAfterEachItemExamined) {
  EXPECT_EQ(Find("gamma", 0, false), 2);
  // The callback gets the next index after each item examined, including the one that matched: 1,
  // 2 and 3 for a match at 2. A miss from 3 gives 4, 5, 6.
  EXPECT_THAT(calls_, ElementsAre(1, 2, 3));

  calls_.clear();
  EXPECT_EQ(Find("omega", 3, false), -1);
  EXPECT_THAT(calls_, ElementsAre(4, 5, 6));
}

TEST_F(FindInListTest, StartAtOrPastCountFindsNothingAndLeavesProgressAlone) {
  const int count = static_cast<int>(items_.size());
  EXPECT_EQ(Find("alpha", count, false), -1);
  EXPECT_EQ(Find("alpha", count + 5, false), -1);
  // A start at or past the count returns -1 without calling the callback.
  EXPECT_THAT(calls_, IsEmpty());
}

TEST_F(FindInListTest, NegativeStartSearchesFromFirstItem) {
  EXPECT_EQ(Find("alpha", -3, false), 0);
  // A negative start is treated as 0.
  EXPECT_THAT(calls_, ElementsAre(1));
}

TEST(FindInListNoProgressTest, WorksWithoutProgressCallback) {
  const std::vector<std::string> items = {"one", "two", "three"};
  // An empty callback is allowed.
  EXPECT_EQ(FindInList(items, "THR", 0, {}, true), 2);
  EXPECT_EQ(FindInList(items, "four", 0, {}, false), -1);
}

TEST(HtmlFrameTest, FramesPageLines) {
  std::vector<std::string> lines = {"<p>one</p>", "<p>two</p>"};
  // The header goes in front of the existing lines and the footer after them. The body tag gets a
  // blank and then the attributes.
  AddHtmlHeader(lines, "bgcolor=\"#FFFFFF\"");
  AddHtmlFooter(lines);
  EXPECT_THAT(lines, ElementsAre("<html>", "<head></head>", "<body bgcolor=\"#FFFFFF\">", "<p>one</p>",
                                 "<p>two</p>", "</body>", "</html>"));
}

TEST(HtmlFrameTest, EmptyAttributesKeepBlankAfterBody) {
  std::vector<std::string> lines;
  // With no attributes, the blank after "body" remains.
  AddHtmlHeader(lines, "");
  EXPECT_THAT(lines, ElementsAre("<html>", "<head></head>", "<body >"));
}

}  // namespace
}  // namespace folio
