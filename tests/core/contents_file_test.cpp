// Contents files: reading lines, placing them into a tree, and the lookups and
// chapter search over the result.

#include "core/kinds/contents_file.h"

#include <gmock/gmock.h>

#include "test_support.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tree as text: one line per node in creation order, a "." per level, the
// caption in brackets, then the files of the node's entries ("|" before each)
// and "*" after the file of the entry that is the node's own.
std::string Outline(const ContentsModel& model) {
  std::string out;
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    const ContentsNode& node = model.nodes[n];
    out += std::string(static_cast<std::size_t>(node.depth), '.') + "[" + node.caption + "]";
    for (std::size_t e = 0; e < model.entries.size(); ++e) {
      if (model.entries[e].node != static_cast<int>(n)) continue;
      out += "|" + model.entries[e].file;
      if (node.entry == static_cast<int>(e)) out += "*";
    }
    out += "\n";
  }
  return out;
}

ContentsModel Place(std::string_view text) { return PlaceContents(ParseContentsFile(text)); }

TEST(ContentsFileTest, ReadsCaptionFileAndPictureOfALine) {
  const struct {
    const char* line;
    ContentsLine expected;
  } cases[] = {
      {"Engine;eng.htm;eng.bmp", {0, "Engine", "eng.htm", "eng.bmp"}},
      {"\tEngine;eng.htm", {1, "Engine", "eng.htm", ""}},
      {" Engine;eng.htm", {1, "Engine", "eng.htm", ""}},
      {" \t Engine", {3, "Engine", "", ""}},
      // The caption keeps blanks before ";" (and after the indentation's end).
      {"  Chapter one  ;a.htm", {2, "Chapter one  ", "a.htm", ""}},
      // The file loses blanks and control characters at both ends, not inside.
      {"A; \t my page.htm \x01\x1F;pic", {0, "A", "my page.htm", "pic"}},
      // The picture is everything after the second ";", as written.
      {"A;a.htm; pic.bmp ;hint;more", {0, "A", "a.htm", " pic.bmp ;hint;more"}},
      {"A;;p.bmp", {0, "A", "", "p.bmp"}},
      {";a.htm", {0, "", "a.htm", ""}},
      {"", {0, "", "", ""}},
      {"\t\t", {2, "", "", ""}},
      // Cyrillic bytes are ordinary characters: 0xA0 (no-break space) is not a blank.
      {"\xC4\xE2\xE8\xE3\xE0\xF2\xE5\xEB\xFC;\xA0x.htm\xA0",
       {0, "\xC4\xE2\xE8\xE3\xE0\xF2\xE5\xEB\xFC", "\xA0x.htm\xA0", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseContentsLine(c.line), c.expected) << c.line;
}

TEST(ContentsFileTest, SplitsLinesAtEveryKindOfLineBreak) {
  EXPECT_THAT(SplitContentsLines("a\r\nb\nc\rd"), ElementsAre("a", "b", "c", "d"));
  EXPECT_THAT(SplitContentsLines("a\n"), ElementsAre("a"));
  EXPECT_THAT(SplitContentsLines("a\n\nb\r\n\r\n"), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(SplitContentsLines("\n"), ElementsAre(""));
  EXPECT_THAT(SplitContentsLines("\n\r"), ElementsAre("", ""));  // LF CR is two breaks
  EXPECT_THAT(SplitContentsLines(""), IsEmpty());
}

TEST(ContentsFileTest, PlacesLinesByTheirIndentation) {
  const struct {
    const char* name;
    const char* text;
    const char* outline;
  } cases[] = {
      {"a tab and a blank are one level each", "A;a\n\tB;b\n C;c\n", "[A]|a*\n.[B]|b*\n.[C]|c*\n"},
      {"two blanks are two levels", "A;a\n B;b\n  C;c\n", "[A]|a*\n.[B]|b*\n..[C]|c*\n"},
      {"same level makes a sibling", "A;a\nB;b\n C;c\n D;d\n", "[A]|a*\n[B]|b*\n.[C]|c*\n.[D]|d*\n"},
      {"two levels deeper gives the entry to the previous node", "A;a\n  B;b\n C;c\n", "[A]|a|b*\n.[C]|c*\n"},
      {"many levels deeper as well, and the next line is placed against that node",
       "A;a\n B;b\n\t\t\t\tX;x\n C;c\n  D;d\n", "[A]|a*\n.[B]|b|x*\n.[C]|c*\n..[D]|d*\n"},
      {"going up several levels", "A;a\n B;b\n  C;c\n   D;d\nE;e\n F;f\n",
       "[A]|a*\n.[B]|b*\n..[C]|c*\n...[D]|d*\n[E]|e*\n.[F]|f*\n"},
      {"going up to a middle level", "A;a\n B;b\n  C;c\n   D;d\n E;e\n",
       "[A]|a*\n.[B]|b*\n..[C]|c*\n...[D]|d*\n.[E]|e*\n"},
      {"a blank line makes a top-level node with an empty caption and file", "A;a\n B;b\n\n C;c\n",
       "[A]|a*\n.[B]|b*\n[]|*\n.[C]|c*\n"},
      {"the first line is top-level whatever its indentation", "\t\tA;a\nB;b\n", "[A]|a*\n[B]|b*\n"},
      {"levels count against the node's depth, not the line's indentation",
       "\t\tA;a\n\tB;b\n\t\tC;c\n\tD;d\n", "[A]|a*\n.[B]|b*\n..[C]|c*\n.[D]|d*\n"},
      {"a deep first line keeps lines of its own indentation two levels deeper", "  A;a\n  B;b\n",
       "[A]|a|b*\n"},
      {"lines without a file are entries too", "A\n B;;p\n", "[A]|*\n.[B]|*\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Outline(Place(c.text)), c.outline) << c.name;
}

TEST(ContentsFileTest, EveryLineMakesAnEntryInFileOrderWithItsPicture) {
  const ContentsModel model = Place("A;a.htm;a.bmp\n  B;b.htm\n C;c.htm;c.jpg\n");
  ASSERT_EQ(model.entries.size(), 3u);
  EXPECT_EQ(model.entries[0].picture, "a.bmp");
  EXPECT_EQ(model.entries[1].picture, "");  // the line that went to A names no picture
  EXPECT_EQ(model.entries[1].node, 0);
  EXPECT_EQ(model.entries[2].picture, "c.jpg");
  EXPECT_EQ(model.entries[2].node, 1);
  EXPECT_EQ(model.nodes[1].parent, 0);
  EXPECT_TRUE(Place("").nodes.empty());
}

TEST(ContentsFileTest, FindsEntriesByFileWithLatinLettersFolded) {
  // "Глава.htm" twice, once with a capital Г: Cyrillic letters are not folded.
  const ContentsModel model = Place(
      "A;Intro.HTM\nB;intro.htm\nC;\xC3\xEB\xE0\xE2\xE0.htm\nD;\xE3\xEB\xE0\xE2\xE0.htm\n  E;x\\Y.htm\n");
  EXPECT_EQ(FindEntryByFile(model, "intro.htm"), 0);
  EXPECT_EQ(FindEntryByFile(model, "INTRO.htm"), 0);
  EXPECT_EQ(FindEntryByFile(model, "\xE3\xEB\xE0\xE2\xE0.HTM"), 3);
  EXPECT_EQ(FindEntryByFile(model, "X\\y.HTM"), 4);  // an entry given to an earlier node
  EXPECT_EQ(FindEntryByFile(model, "intro"), -1);
  EXPECT_EQ(FindEntryByFile(Place(""), "intro.htm"), -1);
  // An empty name finds the first entry without a file.
  EXPECT_EQ(FindEntryByFile(Place("A;a\nB\n"), ""), 1);
}

TEST(ContentsFileTest, FindsEntriesByCommand) {
  const ContentsModel model = Place("Top\nA;a.htm\nB;b.htm\n");
  EXPECT_EQ(FindEntryByCommand(model, "html_load*h1*insert", "HTML_LOAD*h1*B.htm"), 2);
  EXPECT_EQ(FindEntryByCommand(model, "html_load*h1*insert", "html_load*h1*c.htm"), -1);
  // Without "insert" every entry's command is the bare action: the first entry
  // with a file matches, never one without.
  EXPECT_EQ(FindEntryByCommand(model, "html_load*h1", "html_load*h1"), 1);
  EXPECT_EQ(FindEntryByCommand(Place("Top\n"), "html_load*h1", "html_load*h1"), -1);
}

TEST(ContentsFileTest, FindsChaptersByCaptionWithoutRegardToCase) {
  // "Двигатель" (engine), "Снятие двигателя" (removing the engine), "Кузов" (body).
  const ContentsModel model =
      Place(Cp("Двигатель;eng.htm\n Снятие двигателя\n   ;eng2.htm\nКузов;body.htm\n"));
  std::vector<std::string> results{"kept"};
  FindChapters(model, Cp("ДВИГАТ"), results);
  EXPECT_THAT(results, ElementsAre("kept", Cp("Двигатель=eng.htm"), Cp("Снятие двигателя="),
                                   Cp("Снятие двигателя=eng2.htm")));

  std::vector<std::string> none;
  FindChapters(model, "xyz", none);
  FindChapters(model, "", none);
  FindChapters(Place(""), "a", none);
  EXPECT_THAT(none, IsEmpty());
}

TEST(ContentsFileTest, TrimsControlsAndComparesLatinFolded) {
  EXPECT_EQ(TrimControls(" \t\r\x01 a b \x1F "), "a b");
  EXPECT_EQ(TrimControls(" \x7F "), "\x7F");
  EXPECT_EQ(TrimControls("  "), "");
  EXPECT_TRUE(EqualLatinNoCase("Dir\\Page.HTM", "dir\\page.htm"));
  EXPECT_FALSE(EqualLatinNoCase("\xC0", "\xE0"));  // А and а
  EXPECT_FALSE(EqualLatinNoCase("a", "a "));
  EXPECT_FALSE(EqualLatinNoCase("[", "{"));  // only letters fold
}

}  // namespace
}  // namespace folio::test
