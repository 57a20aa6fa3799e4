// The structure a set's own pages give: tables of contents, chapter headings,
// files named as pages that are not text, and the tree built from them.

#include "import/contents_page.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "core/kinds/contents_file.h"
#include "import/import_contents.h"

namespace folio::test {
namespace {

// Lines as "..caption=href" (one dot per level), for compact expectations.
std::vector<std::string> Shown(const std::vector<ContentsPageLink>& lines) {
  std::vector<std::string> out;
  for (const ContentsPageLink& line : lines) {
    out.push_back(std::string(static_cast<std::size_t>(line.level), '.') + line.caption + "=" + line.href);
  }
  return out;
}

// Link filter given to ReadContentsPage. Anything that does not start with "http:" or "https:" is
// local, including relative pages and "#" anchors. The check is case-sensitive.
bool Local(std::string_view href) { return !href.starts_with("http:") && !href.starts_with("https:"); }

TEST(ContentsPageTest, ReadsTheNestedListOfLinksThatFormsTheContents) {
  struct Case {
    const char* name;
    std::string page;
    std::vector<std::string> lines;
  };
  // In these cases, items nest by list depth. A link's inner markup and whitespace are flattened,
  // so "What <code>is</code>\nit?" becomes "What is it?", and "&nbsp;" becomes a space. Only an
  // item's first link makes a line. The list with the most local links is chosen. Fewer than three
  // local links give nothing, and comments and scripts are skipped.
  const std::vector<Case> cases = {
      {"DocBook toc: dl, dt items, nested dl in dd",
       "<div class=\"toc\"><dl class=\"toc\"><dt><span class=\"preface\"><a "
       "href=\"pr01.html\">Intro</a></span></dt>"
       "<dd><dl><dt><a href=\"pr01s01.html\">What <code>is</code>\nit?</a></dt>"
       "<dd><dl><dt><a href=\"pr01s01s01.html\">Deep</a></dt></dl></dd></dl></dd>"
       "<dt><a href=\"ch01.html\">1. Start</a></dt></dl></div>",
       {"Intro=pr01.html", ".What is it?=pr01s01.html", "..Deep=pr01s01s01.html", "1. Start=ch01.html"}},
      {"Sphinx toctree: nested ul, a second link in an item is not a line",
       "<div class=\"toctree-wrapper\"><ul><li class=\"toctree-l1\"><a href=\"intro.html\">Intro</a> "
       "(<a href=\"intro.pdf\">pdf</a>)<ul><li><a href=\"intro.html#setup\">Set&nbsp;up</a></li></ul></li>"
       "<li><a href=\"api.html\">API</a></li></ul></div>",
       {"Intro=intro.html", ".Set up=intro.html#setup", "API=api.html"}},
      {"Asciidoctor #toc: anchors of the page itself, ol",
       "<div id=\"toc\"><ol class=\"sectlevel1\"><li><a href=\"#_a\">A</a><ol class=\"sectlevel2\">"
       "<li><a href=\"#_a_1\">A.1</a></li></ol></li><li><a href=\"#_b\">B</a></li></ol></div>",
       {"A=#_a", ".A.1=#_a_1", "B=#_b"}},
      {"the list with most local links wins over a menu; web links are no lines",
       "<ul><li><a href=\"index.html\">Home</a></li><li><a href=\"http://x.org/\">Site</a></li></ul>"
       "<ul><li><a href=\"a.html\">A</a></li><li><a href=\"http://x.org/b\">B</a></li>"
       "<li><a href=\"c.html\">C</a></li><li><a href=\"d.html\">D</a></li></ul>",
       {"A=a.html", "C=c.html", "D=d.html"}},
      {"an item without a link of its own: its list moves up, never more than one step",
       "<ul><li>Part<ul><li><ul><li><a href=\"x.html\">X</a></li></ul></li><li><a href=\"y.html\">Y</a></li>"
       "</ul></li><li><a href=\"z.html\">Z</a></li>",  // unclosed outer list
       {"X=x.html", ".Y=y.html", "Z=z.html"}},
      {"fewer than three local links make no contents",
       "<ul><li><a href=\"a.html\">A</a></li><li><a href=\"b.html\">B</a></li></ul>",
       {}},
      {"links outside items and in a dd's text are no lines",
       "<dl><dt><a href=\"a.html\">A</a></dt><dd>see <a href=\"q.html\">Q</a></dd>"
       "<dt><a href=\"b.html\">B</a></dt><dt><a href=\"c.html\">C</a></dt></dl>"
       "<p><a href=\"p.html\">P</a></p>",
       {"A=a.html", "B=b.html", "C=c.html"}},
      {"links in comments and scripts do not count",
       "<!-- <ul><li><a href=\"a.html\">A</a></li><li><a href=\"b.html\">B</a></li>"
       "<li><a href=\"c.html\">C</a></li></ul> --><script>x='<ul><li><a href=\"s.html\">S</a>'</script>",
       {}},
  };
  // The case name is printed with any mismatch.
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(ReadContentsPage(c.page, Local)), c.lines) << c.name;
  }
}

// Only headings with an id make chapters: the heading's own id, or an id or name on an anchor
// inside it. Levels count from h2, so h2 is 0 and h3 is 1. Headings without an id or without text
// are dropped, and the h4 "Deep" is absent as well.
TEST(ContentsPageTest, HeadingsWithIdsAreChaptersOfABigPage) {
  const std::string page =
      "<h1>Book</h1><h2 id=\"_intro\">Intro</h2><p>x</p><h3 id=\"_a\">A <code>b</code></h3>"
      "<h2 class=\"title\"><a id=\"ch2\"></a>Second</h2><h2>No id</h2><h4 id=\"deep\">Deep</h4>"
      "<h3><a name=\"n\"></a>Named</h3><h2 id=\"empty\"></h2>";
  const std::vector<PageHeading> expected = {
      {0, "_intro", "Intro"}, {1, "_a", "A b"}, {0, "ch2", "Second"}, {1, "n", "Named"}};
  EXPECT_EQ(ReadPageHeadings(page), expected);
  // An id a contents line cannot hold (";" and "#" separate its fields) makes no
  // chapter, and the headings under it move up so the tree has no gap.
  const std::vector<PageHeading> underDropped = {{0, "s2", "Two"}};
  // "s;1" holds ";", so One is dropped and the h3 Two rises to level 0.
  EXPECT_EQ(ReadPageHeadings("<h2 id=\"s;1\">One</h2><h3 id=\"s2\">Two</h3>"), underDropped);

  // A heading that repeats the page's title is the page itself; one heading
  // left makes no chapters.
  const std::vector<PageHeading> chapters = {{0, "_a", "A b"}, {0, "ch2", "Second"}};
  // The title "GUIDE" matches "Guide" without regard to case. That heading is removed and the two
  // level-1 headings rise to level 0.
  EXPECT_EQ(ChapterHeadings({{0, "t", "Guide"}, {1, "_a", "A b"}, {1, "ch2", "Second"}}, "GUIDE"), chapters);
  // With the title heading removed, one heading is left, which makes no chapters.
  EXPECT_TRUE(ChapterHeadings({{0, "t", "Guide"}, {1, "_a", "A"}}, "Guide").empty());
}

// An empty reason means text. Tab, CR, LF and form feed pass, as do a single stray control
// character and empty input. NUL bytes are reported unless the bytes start with the UTF-16 mark,
// and a long run of control characters is reported.
TEST(ContentsPageTest, FilesThatAreNotTextAreTold) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  // 200 bytes of 0x01 followed by markup.
  std::string controls(200, '\x01');
  controls += "<p>";
  const std::vector<Case> cases = {
      {"<html><body>\tplain\r\n\f</body></html>", ""},
      {std::string("MZ\x90\0\x03\0\0\0", 8), "NUL bytes"},
      {std::string("\xFF\xFE<\0h\0t\0", 8), ""},  // UTF-16 with its mark
      {controls, "control characters"},
      {"<p>one stray \x01 control character</p>", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BinaryPageReason(c.bytes), c.reason) << c.bytes.size();
}

// Folders and letter case are ignored. index.html, alone or with a two-letter language tag that
// may carry a region after "-" or "_", ranks 0. readme.htm(l) and qtcore-index.html rank 1. A
// one-letter or word-length tag, a double extension, a prefix before "index" or a suffix after
// "README" ranks 2.
TEST(ContentsPageTest, IndexPagesWithALanguageStandForTheirFolder) {
  struct Case {
    const char* file;
    int rank;
  };
  const std::vector<Case> cases = {
      {"pages\\index.ru.html", 0},   {"doc/INDEX.EN.HTM", 0},   {"index.pt-br.html", 0},
      {"index.zh_CN.html", 0},       {"index.html", 0},         {"index.r.html", 2},
      {"index.ru.txt.html", 2},      {"index.russian.html", 2}, {"myindex.ru.html", 2},
      {"doc\\qtcore-index.html", 1}, {"README.html", 1},        {"doc/readme.htm", 1},
      {"readme.txt.html", 2},        {"README-old.html", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderPageRank(c.file), c.rank) << c.file;
}

// Lines as "..caption=file", one dot per level.
std::vector<std::string> Shown(const std::vector<ContentsLine>& lines) {
  std::vector<std::string> out;
  for (const ContentsLine& line : lines) {
    out.push_back(std::string(static_cast<std::size_t>(line.level), '.') + line.caption + "=" + line.file);
  }
  return out;
}

TEST(ImportContentsFromPagesTest, TheTopPagesContentsGivesTheTreeAndTheWalkPlacesTheRest) {
  std::vector<ImportedPage> pages = {
      {"pages\\index.html", "Guide", {1, 2, 3}},   {"pages\\ch1.html", "Chapter one (title)", {}},
      {"pages\\ch2.html", "Chapter two", {}},      {"pages\\loose.html", "Loose", {}},
      {"pages\\ref\\index.html", "Reference", {}}, {"pages\\ref\\cmd.html", "Commands", {}},
      {"pages\\ref\\other.html", "Other", {}},     {"pages\\misc\\m.html", "Misc", {}},
  };
  // Each contents entry is level, page index, anchor and caption. Page index 0 is the top page
  // itself.
  pages[0].contents = {
      {0, 0, "", "Home"},           // the page itself: left out, what it holds moves up
      {1, 2, "", "2. Two"},         // listed before chapter one: the contents' order wins
      {2, 2, "s1", "2.1 Section"},  // a chapter inside a page
      {1, 1, "", "1. One"},
      {1, 4, "", "Reference"},  // another folder's page: its folder's rest follows
      {2, 5, "", "Commands"},
  };
  ImportContentsReport report;
  const std::vector<ContentsLine> lines = BuildImportContents(pages, {"book.bmp", "page.bmp"}, &report);
  // Captions come from the contents, not page titles: "1. One", not "Chapter one (title)".
  // Contents levels 1 and 2 become 0 and 1. The folder walk adds Other under Reference, then Loose
  // and Misc at the top.
  EXPECT_EQ(Shown(lines), (std::vector<std::string>{
                              "Guide=pages\\index.html",
                              "2. Two=pages\\ch2.html",
                              ".2.1 Section=pages\\ch2.html#s1",
                              "1. One=pages\\ch1.html",
                              "Reference=pages\\ref\\index.html",
                              ".Commands=pages\\ref\\cmd.html",
                              ".Other=pages\\ref\\other.html",
                              "Loose=pages\\loose.html",
                              "Misc=pages\\misc\\m.html",
                          }));
  EXPECT_EQ(lines[1].picture, "book.bmp");  // holds a chapter
  EXPECT_EQ(lines[3].picture, "page.bmp");
  EXPECT_EQ(report.contentsPage, "pages\\index.html");
  EXPECT_EQ(report.contentsPages, 1u);
  // Five lines from the contents (2. Two, its section, 1. One, Reference, Commands), three from
  // the folder walk and the top page: 9 lines in 2 levels.
  EXPECT_EQ(report.fromContents, 5u);
  EXPECT_EQ(report.byFolder, 3u);  // Other, Loose, Misc
  EXPECT_EQ(report.lines, 9u);
  EXPECT_EQ(report.levels, 2);

  // The viewer reads that file into the same tree.
  const ContentsModel model = PlaceContents(ParseContentsFile(WriteContentsFile(lines)));
  // Read back, the nesting holds. Node 2, the section, has node 1 as parent, and node 6, Other,
  // has node 4, Reference. The anchored file name finds node 2.
  ASSERT_EQ(model.nodes.size(), 9u);
  EXPECT_EQ(model.nodes[2].parent, 1);
  EXPECT_EQ(model.nodes[6].parent, 4);
  EXPECT_EQ(FindEntryByFile(model, "pages\\ch2.html#s1"), 2);
}

// The contents names book.html without anchors, so its three headings become its children, with
// A.1 one level deeper. listed.html's headings are ignored because the contents names an anchor in
// it. Levels 0 to 2 make 3. byHeadings counts A, A.1 and B.
TEST(ImportContentsFromPagesTest, ABigPageWithoutContentsGetsItsHeadingsAsChapters) {
  std::vector<ImportedPage> pages = {
      {"pages\\index.html", "Set", {1, 2}},
      {"pages\\book.html", "Book", {}},
      {"pages\\listed.html", "Listed", {}},
  };
  pages[1].headings = {{0, "_a", "A"}, {1, "_a1", "A.1"}, {0, "_b", "B"}};
  pages[2].headings = {{0, "_x", "X"}, {0, "_y", "Y"}};  // the contents names its anchors: no headings
  pages[0].contents = {{0, 1, "", "Book"}, {0, 2, "", "Listed"}, {1, 2, "_x", "X from contents"}};
  ImportContentsReport report;
  EXPECT_EQ(Shown(BuildImportContents(pages, {}, &report)), (std::vector<std::string>{
                                                                "Set=pages\\index.html",
                                                                "Book=pages\\book.html",
                                                                ".A=pages\\book.html#_a",
                                                                "..A.1=pages\\book.html#_a1",
                                                                ".B=pages\\book.html#_b",
                                                                "Listed=pages\\listed.html",
                                                                ".X from contents=pages\\listed.html#_x",
                                                            }));
  EXPECT_EQ(report.byHeadings, 3u);
  EXPECT_EQ(report.levels, 3);
}

// Each folder's index page lists the other folder's index page. Sorted, the file list shows each
// of the four pages exactly once.
TEST(ImportContentsFromPagesTest, FolderPagesListingEachOtherStillAppearOnce) {
  std::vector<ImportedPage> pages = {
      {"pages\\a\\index.html", "A", {}},
      {"pages\\a\\a1.html", "A1", {}},
      {"pages\\a\\a2.html", "A2", {}},
      {"pages\\b\\index.html", "B", {}},
  };
  pages[0].contents = {{0, 3, "", "B"}, {0, 1, "", "A1"}, {0, 2, "", "A2"}};
  pages[3].contents = {{0, 0, "", "A"}, {0, 1, "", "A1"}, {0, 2, "", "A2"}};
  std::vector<std::string> files;
  for (const ContentsLine& line : BuildImportContents(pages, {})) files.push_back(line.file);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"pages\\a\\a1.html", "pages\\a\\a2.html", "pages\\a\\index.html",
                                             "pages\\b\\index.html"}));
}

}  // namespace
}  // namespace folio::test
