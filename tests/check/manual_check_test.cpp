// The manual checker's checks that need no screen: contents and index lines
// against the pages that exist, pages the index leaves out, links and pictures
// of pages, unknown commands with their look-alikes, and how findings print.

#include "check/manual_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

#include "../core/test_support.h"
#include "core/base/cp1251.h"

namespace folio {
namespace {

using test::Cp;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A manual that holds these files (names compared lower-cased with '\', as the
// lookup finds Windows-made names whatever their case).
NameExists Holding(std::set<std::string> files) {
  // The lambda owns the moved set and lower-cases only the asked name with LowerCp1251, so the set
  // must already hold lower-case names; turning '/' into '\' and cutting a "#part" is left to the
  // checker under test.
  return [files = std::move(files)](std::string_view name) { return files.contains(LowerCp1251(name)); };
}

// Turns findings into their printed lines in the same order, so matchers compare the exact text a
// user would see.
std::vector<std::string> Printed(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) lines.push_back(FormatFinding(finding));
  return lines;
}

TEST(ManualCheckTest, ContentsLinesWhosePageIsMissing) {
  const NameExists exists = Holding({"pages\\intro.htm", "pages\\a\\b.htm", "icons\\book.bmp"});
  const std::string contents =
      Cp("Введение;pages\\intro.htm;icons\\BOOK.bmp\r\n"
         "Глава без страницы\r\n"
         "\tРаздел;PAGES/A/B.HTM#part\r\n"
         "\tПропавший;pages\\gone.htm\r\n"
         "\tКоманда;$html_back\r\n"
         "\tВыше папки;..\\outside.htm\r\n"
         "\tБез рисунка;pages\\intro.htm;icons\\none.bmp\r\n");
  EXPECT_THAT(Printed(CheckContentsPages("contents.txt", contents, false, exists)),
              ElementsAre("contents.txt:4: error: page \"pages\\gone.htm\" of this entry does not exist",
                          "contents.txt:6: error: page \"..\\outside.htm\" of this entry does not exist",
                          "contents.txt:7: error: picture \"icons\\none.bmp\" of this entry does not exist"));
  // The checked tree's "caption;file" lines: the file is all after the ';'.
  EXPECT_THAT(Printed(CheckContentsPages("steps.txt", Cp("Шаг;pages\\gone.htm\nШаг;pages\\intro.htm\n"), true,
                                         exists)),
              ElementsAre("steps.txt:1: error: page \"pages\\gone.htm\" of this entry does not exist"));
}

TEST(ManualCheckTest, IndexLinesToMissingPagesAndPagesTheIndexLeavesOut) {
  const NameExists exists = Holding({"pages\\a.htm", "pages\\b.htm"});
  std::vector<std::string> listed;
  const std::string index = Cp("pages\\a.htm#:#А\r\n\r\npages\\gone.htm#:#Пропавшая\npages\\B.htm\n");
  EXPECT_THAT(Printed(CheckSearchIndex("file.ind", index, exists, &listed)),
              ElementsAre("file.ind:3: error: page \"pages\\gone.htm\" of this line does not exist"));
  // Listed names keep their written case and include the page that does not exist.
  EXPECT_THAT(listed, ElementsAre("pages\\a.htm", "pages\\gone.htm", "pages\\B.htm"));
  EXPECT_THAT(
      Printed(UnindexedPages({"pages/a.htm", "pages\\b.htm", "pages\\c.htm"}, listed)),
      ElementsAre("pages/c.htm:0: warning: page is not listed in file.ind; the search will never find it"));
}

TEST(ManualCheckTest, ReferencesOfAPageWithTheirLines) {
  const std::string page =
      "<html><body background=\"bg.png\">\n"
      "<p>text <a href=\"x.htm#top\">x</a>\r\n"
      "<img\n src='p.png' alt=\"a\"> <a name=\"here\">\n"
      "<a href=\"$tree_collapse*tree\">c</a><link rel=stylesheet href=\"s.css\">\n"
      "<td background=\"cell.gif\"><img src=\"\"></body></html>\n"
      "<div style=\"color: red; background: URL( 'a b.png' ) no-repeat; list-style: url(dot.gif)\">\n"
      "<p style=\"background: url(open.png\">\n"
      "<link rev=\"made\" href=\"docs@example.org\"><link rel=\"next\" href=\"n.htm\"><LINK "
      "REL=\"StyleSheet\" href=\"t.css\">";
  EXPECT_THAT(FindPageReferences(page),
              ElementsAre(PageReference{1, ReferenceKind::Picture, "bg.png"},
                          PageReference{2, ReferenceKind::Link, "x.htm#top"},
                          PageReference{3, ReferenceKind::Picture, "p.png"},
                          PageReference{5, ReferenceKind::Command, "tree_collapse*tree"},
                          PageReference{5, ReferenceKind::Link, "s.css"},
                          PageReference{6, ReferenceKind::Picture, "cell.gif"},
                          PageReference{6, ReferenceKind::Picture, ""},
                          PageReference{7, ReferenceKind::Picture, "a b.png"},
                          PageReference{7, ReferenceKind::Picture, "dot.gif"},
                          PageReference{9, ReferenceKind::Link, "t.css"}));
}

TEST(ManualCheckTest, WhereALinkLeads) {
  struct Case {
    std::string_view target;
    std::optional<std::string> file;
  };
  // Targets resolve from the page's folder "pages\\a": %20 is decoded, '?' and '#' parts are
  // dropped, a leading '/' starts at the manual's root, and climbing above it gives an empty
  // string rather than no file; anchors, empty targets and schemes in any case give no file.
  const Case cases[] = {
      {"b.htm", "pages\\a\\b.htm"},
      {"../pics/p%20q.png", "pages\\pics\\p q.png"},
      {"..\\..\\top.htm?x=1#y", "top.htm"},
      {"/pics/x.png", "pics\\x.png"},
      {"./c.htm", "pages\\a\\c.htm"},
      {"../../../out.htm", ""},
      {"C:\\Windows\\x.htm", "pages\\a\\C:\\Windows\\x.htm"},
      {"#anchor", std::nullopt},
      {"", std::nullopt},
      {"http://example.com/x.htm", std::nullopt},
      {"HTTPS://example.com", std::nullopt},
      {"mailto:a@b.c", std::nullopt},
      {"javascript:void(0)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target));
    EXPECT_EQ(ReferencedFile("pages\\a\\page.htm", c.target), c.file);
  }
}

TEST(ManualCheckTest, BrokenLinksAndPicturesOfAPage) {
  const NameExists exists = Holding({"pages\\b.htm", "pics\\p.png", "pages\\style.css"});
  const std::string page =
      "<a href=\"B.HTM#x\">ok</a> <a href=\"http://x/y\">web</a> <a href=\"#top\">top</a>\n"
      "<a href=\"gone.htm\">broken</a>\n"
      "<img src=\"../pics/P.png\"><img src=\"../pics/none.png\">\n"
      "<link rel=stylesheet href=\"style.css\"><a href=\"$html_back\">back</a><a "
      "href=\"../../x.htm\">out</a>\n";
  // The web link, "#top" and the '$' command are not checked; a picture is reported by its target
  // as written, and a link above the manual's folder gets its own note.
  EXPECT_THAT(Printed(CheckPageReferences("pages\\a.htm", page, exists)),
              ElementsAre("pages/a.htm:2: error: link to \"gone.htm\" leads nowhere",
                          "pages/a.htm:3: error: picture \"../pics/none.png\" leads nowhere",
                          "pages/a.htm:4: error: link to \"../../x.htm\" leads nowhere (it climbs out of the "
                          "manual's folder)"));
}

TEST(ManualCheckTest, UnknownCommandsAndTheirLookAlikes) {
  const std::vector<std::string> names = {"html_load", Cp("tree_сollapse"), "tree_expand", "nil"};
  // Exact comparison, so the Latin "tree_collapse" is not the Cyrillic-c name in `names`.
  const auto known = [&names](std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // The Latin "c" where the Cyrillic one is meant; a name with no look-alike; a
  // repeat is reported once; case is that of the dispatcher (lower).
  EXPECT_THAT(
      FindUnknownCommands("HTML_LOAD*h*p.htm//tree_collapse*tree//go_nowhere//Tree_Collapse//nil", known,
                          names),
      ElementsAre(UnknownCommand{"tree_collapse", Cp("tree_сollapse")}, UnknownCommand{"go_nowhere", ""}));
  // The text comes in the code page and is converted so the test can compare it with a UTF-8
  // literal.
  EXPECT_EQ(
      Cp1251ToUtf8(UnknownCommandText({"tree_collapse", Cp("tree_сollapse")})),
      "unknown command \"tree_collapse\": the viewer knows \"tree_сollapse\", spelt with the Cyrillic \"с\"");
  // The other way round: a Cyrillic letter where the Latin one is meant.
  const std::vector<UnknownCommand> cyrillic = FindUnknownCommands(Cp("html_lоad"), known, names);
  ASSERT_EQ(cyrillic.size(), 1u);
  EXPECT_EQ(Cp1251ToUtf8(UnknownCommandText(cyrillic[0])),
            "unknown command \"html_lоad\": the viewer knows \"html_load\", spelt with the Latin \"o\"");
  // An empty action has no commands and so nothing unknown.
  EXPECT_THAT(FindUnknownCommands("", known, names), IsEmpty());
}

TEST(ManualCheckTest, FindingsPrintSortAndCount) {
  std::vector<Finding> findings = {
      {"b.txt", 3, FindingSeverity::Warning, Cp("ключ\r\nне нужен")},
      {"a\\x.htm", 7, FindingSeverity::Error, "broken"},
      {"b.txt", 1, FindingSeverity::Error, "first"},
      {"a\\x.htm", 7, FindingSeverity::Error, "broken"},
      {"a\\x.htm", 7, FindingSeverity::Error, "other"},
  };
  // Sorting orders by file, then line, and drops the exact duplicate of "broken"; the distinct
  // "other" on the same line stays.
  SortFindings(findings);
  // Printing turns '\' into '/' and the message's "\r\n" into a single blank.
  EXPECT_THAT(Printed(findings), ElementsAre("a/x.htm:7: error: broken", "a/x.htm:7: error: other",
                                             "b.txt:1: error: first", "b.txt:3: warning: ключ не нужен"));
  // The summary counts what is left after duplicates go, using "error" and "warning" for one and
  // the plural otherwise, zero included.
  EXPECT_EQ(FindingsSummary(findings), "3 errors, 1 warning");
  EXPECT_EQ(FindingsSummary({}), "0 errors, 0 warnings");
  EXPECT_EQ(FindingsSummary({{"f", 0, FindingSeverity::Error, "x"}}), "1 error, 0 warnings");
}

}  // namespace
}  // namespace folio
