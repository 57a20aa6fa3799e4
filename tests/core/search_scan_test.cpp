// The full-text scan: what a page must hold to be a hit, the pre-filter that
// must never drop such a page, and the scan over a manual's index.

#include "core/search/search_scan.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/html/html_entities.h"
#include "core/html/html_tokenizer.h"
#include "core/search/search_index.h"
#include "test_support.h"
#include "core/loose_manual_test.h"

namespace folio {
namespace {

using test::Cp;
using test::TempDir;

// The definition, composed literally from the parts it is made of: the page
// loaded as lines into a fresh tokenizer, every text run lower-cased and folded.
bool ReferenceContains(std::string_view page, std::string_view text) {
  // The searched text is lowered once. Each run is lowered and collapsed before the search, so
  // capitals and repeated blanks on the page match.
  const std::string lowered = LowerCp1251(text);
  bool found = false;
  TLegHtmlParser parser;
  // Called once per text run. A match must lie inside a single run, and the parse stops at the
  // first hit.
  parser.OnText = [&](TLegHtmlParser& sender, std::string_view run) {
    if (CollapseWhitespace(LowerCp1251(run)).find(lowered) != std::string::npos) {
      found = true;
      sender.StopParse();
    }
  };
  // The page must be loaded before Parse runs over it.
  parser.LoadContent(page);
  parser.Parse();
  return found;
}

struct PageCase {
  const char* what;
  // The page and the text are converted with Cp before use.
  const char* page;  // UTF-8, converted to Windows-1251
  const char* text;
  bool hit;
};

// ContainsExact and Contains must both agree with ReferenceContains. MayContain is only required
// to pass the hits: it may let a miss through, but never drop a hit.
TEST(PageMatcherTest, HitsAreThoseOfOneTextRunFoldedAndDecoded) {
  const PageCase cases[] = {
      {"capitals find small letters", "<p>Замена РЕЗИСТОРА R5</p>", "резистора", true},
      {"small letters find capitals", "<p>замена резистора</p>", "ЗАМЕНА", true},
      {"Ё folds to ё", "<p>ЁМКОСТЬ конденсатора</p>", "ёмкость", true},
      {"ё is not е", "<p>ёмкость</p>", "емкость", false},
      {"Latin folds too", "<b>Power Supply</b>", "power supply", true},
      {"line break drops without a blank", "<p>блок\r\nпитания</p>", "блок питания", false},
      {"line break joins the words", "<p>блок\r\nпитания</p>", "блокпитания", true},
      {"lone LF joins as well", "<p>блок\nпитания</p>", "блокпитания", true},
      {"blanks collapse", "<p>блок    питания</p>", "блок питания", true},
      {"two typed blanks never match", "<p>блок    питания</p>", "блок  питания", false},
      {"a tag splits a phrase", "<p>блок <b>питания</b></p>", "блок питания", false},
      {"a comment splits a phrase", "<p>блок <!-- x --> питания</p>", "блок питания", false},
      {"named entity inside", "<p>блок&nbsp;питания &amp; ток</p>", "питания & ток", true},
      {"numeric entity gives a Cyrillic letter", "<p>&#1100;</p>", "ь", false},
      {"decimal low byte", "<p>&#252;</p>", "ь", true},
      {"hex entity folds", "<p>&#xC1;лок</p>", "блок", true},
      {"named Latin-1 entity is a Cyrillic letter", "<p>&Aacute;&Euml;&Icirc;&Ecirc;</p>", "блок", true},
      {"unknown entity stays as written", "<p>&foo;bar</p>", "&foo;bar", true},
      {"entity &lt; in text", "<p>a &lt;b</p>", "a <b", true},
      {"script bodies are no text", "<script>var t = 'резистор';</script>", "резистор", false},
      {"attribute values are no text", "<img alt=\"резистор\">", "резистор", false},
      {"comments are no text", "<!-- резистор -->", "резистор", false},
      {"a run holding > is dropped", "<p>a > резистор</p>", "резистор", false},
      {"entity &gt; keeps the run", "<p>a &gt; резистор</p>", "> резистор", true},
      {"title text counts", "<title>Резистор</title>", "резистор", true},
      {"text without tags", "резистор", "резистор", true},
      {"line break from an entity drops", "<p>блок&#13;&#10;питания</p>", "блокпитания", true},
      {"trimmed ends", "<p>  резистор  </p>", " резистор", false},
  };
  for (const PageCase& c : cases) {
    const std::string page = Cp(c.page);
    PageMatcher matcher(Cp(c.text));
    EXPECT_EQ(ReferenceContains(page, Cp(c.text)), c.hit) << c.what;
    EXPECT_EQ(matcher.ContainsExact(page), c.hit) << c.what;
    EXPECT_EQ(matcher.Contains(page), c.hit) << c.what;
    if (c.hit) {
      EXPECT_TRUE(matcher.MayContain(page)) << c.what;
    }
  }
}

TEST(PageMatcherTest, PreFilterDropsPagesWithoutTheBytes) {
  PageMatcher matcher(Cp("резистор"));
  // The pre-filter looks at bytes without regard to case. A word split by tags, as "рез" and
  // "истор" are here, does not pass it.
  EXPECT_FALSE(matcher.MayContain(Cp("<p>конденсатор и дроссель</p>")));
  EXPECT_FALSE(matcher.MayContain(Cp("<p>рез</p><p>истор</p>")));
  EXPECT_TRUE(matcher.MayContain(Cp("<p>РЕЗИСТОР</p>")));
}

// Random pages built from the pieces that make matching hard: tags, comments,
// scripts, references of every form, line breaks, blanks and letters in both
// cases. The pre-filter and the fast tokenizer path must agree with the
// definition on every one of them.
TEST(PageMatcherTest, FastPathAgreesWithTheDefinitionOnRandomPages) {
  const std::vector<std::string> pieces = {
      Cp("а"),     Cp("Б"),
      Cp("ё"),     Cp("Ё"),
      Cp("е"),     "a",
      "B",         " ",
      "  ",        "\r\n",
      "\n",        "\r",
      "\t",        "<p>",
      "</p>",      "<b>",
      "<br>",      "<!--",
      "-->",       "<script>",
      "</script>", "<a href='x>y'>",
      "&",         ";",
      "&amp;",     "&nbsp;",
      "&#32;",     "&#1072;",
      "&#xE0;",    "&#xc1;",
      "&#13;",     "&#10;",
      "&lt;",      "&gt;",
      "&foo;",     "&aacute;",
      "&Aacute;",  "&#",
      "x",         ">",
      "<",         "&&",
      "=",         "<!DOCTYPE x>",
      "&#;",       "&#x;",
      "&amp",      "--",
  };
  // The fixed seed makes every failing page reproducible from its round.
  std::mt19937 random(20261212);
  // Gives an index from 0 to n - 1; n must not be zero.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  int hits = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string page;
    const std::size_t length = 1 + pick(24);
    for (std::size_t i = 0; i < length; ++i) page += pieces[pick(pieces.size())];
    std::string text;
    const std::size_t textLength = 1 + pick(3);
    for (std::size_t i = 0; i < textLength; ++i) {
      // The first twelve pieces are the letters, blanks and line breaks. A line break in the
      // searched text becomes a blank, since the definition drops breaks from the page.
      const std::string& piece = pieces[pick(12)];  // letters and blanks
      text += piece == "\r\n" || piece == "\n" || piece == "\r" ? " " : piece;
    }
    // Every third round, the text is one to four bytes cut from the decoded page. substr stops at
    // the end, so a cut near the end comes out shorter.
    if (round % 3 == 0) {  // a piece of the page's own decoded text is a likelier hit
      const std::string decoded = DecodeEntities(page);
      const std::size_t from = pick(decoded.size());
      text = decoded.substr(from, 1 + pick(4));
    }
    const bool expected = ReferenceContains(page, text);
    hits += expected ? 1 : 0;
    PageMatcher matcher(text);
    ASSERT_EQ(matcher.ContainsExact(page), expected) << "page [" << page << "] text [" << text << "]";
    ASSERT_EQ(matcher.Contains(page), expected) << "page [" << page << "] text [" << text << "]";
    if (expected) {
      ASSERT_TRUE(matcher.MayContain(page)) << "page [" << page << "] text [" << text << "]";
    }
  }
  // Guards against a comparison that only ever saw misses.
  EXPECT_GT(hits, 500);  // the comparison covered pages that hold the text
}

TEST(SearchHitsTest, SortIgnoresCaseAndPutsYoAfterYe) {
  std::vector<SearchHit> hits = {
      {Cp("жгут"), "a.htm"},  {Cp("Ёмкость"), "b.htm"}, {Cp("ель"), "c.htm"}, {Cp("Емкость"), "d.htm"},
      {Cp("ампер"), "e.htm"}, {"Zener", "f.htm"},       {"anode", "g.htm"},
  };
  // Latin sorts before Cyrillic, case is ignored ("anode" before "Zener"), and "Ё" follows every
  // word that has "Е" in its place.
  SortSearchHits(hits);
  std::vector<std::string> titles;
  for (const SearchHit& hit : hits) titles.push_back(Cp1251ToUtf8(hit.title));
  EXPECT_EQ(titles,
            (std::vector<std::string>{"anode", "Zener", "ампер", "ель", "Емкость", "Ёмкость", "жгут"}));
}

TEST(SearchHitsTest, SortTakesChapterNumbersAsNumbers) {
  std::vector<SearchHit> hits = {
      {"FUSE 2", "H.HTM"},
      {"11.18 Fan", "a.htm"},  {"11.3 Fuse", "b.htm"}, {"2 Safety", "c.htm"},   {"11.3 Fuse", "a.htm"},
      {"10 Ratings", "d.htm"}, {"011.4 Pad", "e.htm"}, {"11.3.2 Pin", "f.htm"}, {"11.30 Leds", "g.htm"},
      {"Fuse 2", "h.htm"},     {"Fuse 12", "i.htm"},
  };
  SortSearchHits(hits);
  std::vector<std::string> lines;
  // SearchResultLine writes the title, "=", then the file.
  for (const SearchHit& hit : hits) lines.push_back(SearchResultLine(hit));
  // A run of digits weighs its value; leading zeros do not count; equal numbers
  // go on to the rest of the line (here the file). Lines equal without regard
  // to case keep their order.
  EXPECT_EQ(lines, (std::vector<std::string>{"2 Safety=c.htm", "10 Ratings=d.htm", "11.3 Fuse=a.htm",
                                             "11.3 Fuse=b.htm", "11.3.2 Pin=f.htm", "011.4 Pad=e.htm",
                                             "11.18 Fan=a.htm", "11.30 Leds=g.htm", "FUSE 2=H.HTM",
                                             "Fuse 2=h.htm", "Fuse 12=i.htm"}));
}

class ScanPagesTest : public test::LooseManualTest {
 protected:

  // A worker count of 0 is passed through as it is; every other option keeps its default.
  std::vector<SearchHit> Scan(const std::vector<std::string>& lines, std::string_view text, int workers,
                              const ScanProgress& progress = {}) {
    ScanOptions options;
    options.workers = workers;
    return ScanPages(lines, text, progress, options);
  }

};

// Lines are visited from last to first, so hits come out in that order. The empty line is skipped.
// The first line is dropped because it equals a later line without regard to case, while the same
// file under another title is kept. The title keeps everything after the first "#:#".
TEST_F(ScanPagesTest, VisitsLinesFromLastToFirstAndDropsRepeatedLines) {
  dir_.Write("pages/a.htm", Cp("<p>Резистор R1</p>"));
  dir_.Write("pages/b.htm", Cp("<p>резистор R2</p>"));
  dir_.Write("pages/c.htm", Cp("<p>конденсатор</p>"));
  const std::vector<std::string> lines = {
      Cp("pages\\a.htm#:#Первая"),       Cp("pages\\b.htm#:#Вторая#:#часть"), "",
      Cp("pages\\c.htm#:#Третья"),       Cp("PAGES\\A.HTM#:#ПЕРВАЯ"),  // the first page again, other case
      Cp("pages\\a.htm#:#Первая снова"),
  };
  for (int workers : {0, 1, 3}) {
    const std::vector<SearchHit> hits = Scan(lines, Cp("РЕЗИСТОР"), workers);
    const std::vector<SearchHit> expected = {
        {Cp("Первая снова"), "pages\\a.htm"},
        {Cp("ПЕРВАЯ"), "PAGES\\A.HTM"},
        {Cp("Вторая#:#часть"), "pages\\b.htm"},
    };
    EXPECT_EQ(hits, expected) << workers;
  }
  // Pages that are all found produce no message.
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ScanPagesTest, MissingPageShowsTheLookupMessageAndTheScanGoesOn) {
  dir_.Write("a.htm", "<p>ohm</p>");
  dir_.Write("c.htm", "<p>ohm</p>");
  const std::vector<std::string> lines = {"a.htm#:#A", "missing.htm#:#B", "c.htm#:#C"};
  for (int workers : {0, 2}) {
    messages_.Clear();
    EXPECT_EQ(Scan(lines, "OHM", workers), (std::vector<SearchHit>{{"C", "c.htm"}, {"A", "a.htm"}}));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    // A missing page adds one message: the lead, a line break, then the file name. The remaining
    // lines are still scanned and give their hits, last line first.
    EXPECT_EQ(messages_.Messages()[0].text, Cp("Не найден файл ") + "\r\nmissing.htm");
  }
}

TEST_F(ScanPagesTest, StoppedScanKeepsTheHitsOfTheLinesVisited) {
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    dir_.Write(name, i % 2 == 0 ? "<p>volt</p>" : "<p>amp</p>");
    lines.push_back(name + "#:#T" + std::to_string(i));
  }
  for (int workers : {0, 1, 2}) {
    std::vector<int> seen;
    const std::vector<SearchHit> hits = Scan(lines, "volt", workers, [&](int visited, int total) {
      EXPECT_EQ(total, 400);
      seen.push_back(visited);
      // The callback gets the count visited so far and the total. Returning false on the eleventh
      // call stops the scan after exactly eleven lines, with or without workers.
      return visited < 11;
    });
    ASSERT_EQ(seen.size(), 11u) << workers;
    EXPECT_EQ(seen.back(), 11);
    // Lines 399 down to 389: the even ones hold the word.
    std::vector<SearchHit> expected;
    for (int i = 399; i >= 389; --i) {
      if (i % 2 == 0) expected.push_back({"T" + std::to_string(i), "p" + std::to_string(i) + ".htm"});
    }
    EXPECT_EQ(hits, expected) << workers;
  }
}

TEST_F(ScanPagesTest, WorkersGiveTheOneThreadAnswerOnAManual) {
  std::vector<std::string> lines;
  std::mt19937 random(7);
  const char* words[] = {"блок", "питания", "Резистор", "&nbsp;", "<b>", "</b>", "\r\n", "ток", "&#xE1;лок"};
  for (int i = 0; i < 300; ++i) {
    std::string page = "<html><body><p>";
    // Pages mix words, entities, tags and line breaks, so some phrases are split by tags and some
    // letters are written as entities.
    for (int w = 0; w < 30; ++w) page += Cp(words[random() % 9]) + " ";
    const std::string name = "d/p" + std::to_string(i % 250) + ".htm";  // some pages listed twice
    dir_.Write("d/p" + std::to_string(i % 250) + ".htm", page + "</p></body></html>");
    // Taking the index modulo 250 lists some files twice, and modulo 7 gives them titles that
    // repeat.
    lines.push_back(Cp("d\\p") + std::to_string(i % 250) + ".htm#:#" + std::to_string(i % 7));
  }
  for (const char* text : {"блок питания", "БЛОК", "ток резистор", "zzz"}) {
    const std::vector<SearchHit> one = Scan(lines, Cp(text), 0);
    // Two workers, and a single thread with the pre-filter turned off, must give the same hits in
    // the same order as the single thread.
    EXPECT_EQ(Scan(lines, Cp(text), 2), one) << text;
    ScanOptions exact;
    exact.workers = 0;
    exact.preFilter = false;
    EXPECT_EQ(ScanPages(lines, Cp(text), {}, exact), one) << text;
  }
}

TEST(SearchIndexTest, LinesAndTheirParts) {
  // CRLF, a lone LF and a lone CR each end a line.
  EXPECT_EQ(SplitIndexLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A blank line in the middle stays as an empty item; the final line break adds none.
  EXPECT_EQ(SplitIndexLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitIndexLines("").empty());
  const SearchIndexLine withTitle = ParseIndexLine("p\\a.htm#:#Title #:# more");
  EXPECT_EQ(withTitle.file, "p\\a.htm");
  // Only the first "#:#" splits the line; the title keeps later separators and its blanks.
  EXPECT_EQ(withTitle.title, "Title #:# more");
  const SearchIndexLine bare = ParseIndexLine("p\\a.htm");
  EXPECT_EQ(bare.file, "p\\a.htm");
  // A line without the separator is all file, and its title is empty.
  EXPECT_EQ(bare.title, "");
}

}  // namespace
}  // namespace folio
