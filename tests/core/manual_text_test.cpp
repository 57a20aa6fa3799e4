// The manual's text in memory: the hits must be exactly the scan's on random
// manuals, changed pages are read again, and the context of a hit.

#include "core/search/manual_text.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/loose_manual_test.h"
#include "core/search/page_text.h"
#include "core/search/search_scan.h"
#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using test::TempDir;

// Adds two helpers to the loose-page fixture: the reference hits for a query, and the messages
// recorded since the last time they were taken.
class ManualTextTest : public test::LooseManualTest {
 protected:
  // Runs ScanPages over the same index lines with options.workers set to 0 and an empty third
  // argument. Its result is the reference that ManualText::Find must equal.
  std::vector<SearchHit> Scan(const std::vector<std::string>& lines, std::string_view text) {
    ScanOptions options;
    options.workers = 0;
    return ScanPages(lines, text, {}, options);
  }

  // Returns the texts of the recorded messages and clears the sink. The next comparison then sees
  // only messages recorded after this call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& message : messages_.Messages()) texts.push_back(message.text);
    messages_.Clear();
    return texts;
  }
};

// Random manuals built from the pieces that make matching hard, with index
// lines that repeat pages (in another case too), name missing pages and name
// none; every text must give the scan's hits, in its order, and its messages.
TEST_F(ManualTextTest, HitsAreTheScansOnRandomManuals) {
  // The first twelve pieces are letters, blanks and line breaks, up to "\r", and queries are drawn
  // only from them. Tags, comments, scripts and character references, some of them malformed,
  // appear only inside pages.
  const std::vector<std::string> pieces = {
      Cp("а"), Cp("Б"),    Cp("ё"),     Cp("Ё"), Cp("е"),  "a",     "B",       " ",      "  ",
      "\r\n",  "\n",       "\r",        "\t",    "<p>",    "</p>",  "<b>",     "<br>",   "<!--",
      "-->",   "<script>", "</script>", "&amp;", "&nbsp;", "&#32;", "&#1072;", "&#xE0;", "&#xc1;",
      "&#13;", "&#10;",    "&lt;",      "&gt;",  "&foo;",  "&",     ";",       ">",      "<",
  };
  // The fixed seed builds the same manuals and queries on every run, so a failing case repeats.
  std::mt19937 random(22);
  // Gives a uniform index in [0, n-1], so n must be at least 1.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  int hits = 0;
  for (int manual = 0; manual < 40; ++manual) {
    // Each manual writes its pages under its own subfolder, and its index lines name them with
    // that prefix, so manuals never share pages.
    const std::string folder = "m" + std::to_string(manual) + "/";
    std::vector<std::string> lines;
    for (int i = 0; i < 24; ++i) {
      std::string page;
      // Each page is 1 to 20 pieces long.
      for (std::size_t n = 1 + pick(20); n > 0; --n) page += pieces[pick(pieces.size())];
      dir_.Write(folder + "p" + std::to_string(i) + ".htm", page);
    }
    for (int i = 0; i < 30; ++i) {
      // One line in ten is empty, one in ten names a page never written, and one in ten is a real
      // line upper-cased. The rest are plain lines. Pages are picked from 24 with replacement, so
      // 30 lines repeat pages.
      const std::size_t kind = pick(10);
      const std::string page = std::to_string(pick(24));
      if (kind == 0) {
        lines.push_back("");
      } else if (kind == 1) {
        lines.push_back(folder + "gone" + page + ".htm#:#Gone");
      } else if (kind == 2) {
        // The whole line is upper-cased, path and title alike, so the same file is named again in
        // another case.
        lines.push_back(UpperCp1251(folder + "p" + page + ".htm#:#t" + page));
      } else {
        lines.push_back(folder + "p" + page + ".htm#:#t" + page);
      }
    }
    std::unique_ptr<ManualText> text = ManualText::Build(lines);
    ASSERT_NE(text, nullptr);
    TakeMessages();  // the build reads quietly
    for (int query = 0; query < 30; ++query) {
      std::string find;
      // A query is 1 to 3 pieces drawn from the first twelve.
      for (std::size_t n = 1 + pick(3); n > 0; --n) find += pieces[pick(12)];
      // The scan's messages are taken right after it, so they can be compared with what Find
      // records for the same query.
      const std::vector<SearchHit> expected = Scan(lines, find);
      const std::vector<std::string> expectedMessages = TakeMessages();
      hits += expected.empty() ? 0 : 1;
      // Find with one argument must give the scan's hits in the scan's order, and then the same
      // messages, such as a notice for a missing page.
      ASSERT_EQ(text->Find(find), expected) << manual << " [" << find << "]";
      ASSERT_EQ(TakeMessages(), expectedMessages);
      // With false as its second argument, Find must give the same hits but record no message at
      // all.
      ASSERT_EQ(text->Find(find, false), expected);
      ASSERT_TRUE(messages_.Messages().empty());
    }
  }
  // 40 manuals × 30 queries give 1200 comparisons. Requiring more than 200 with hits keeps the
  // test from passing mostly on empty results.
  EXPECT_GT(hits, 200);  // the comparison covered texts that are found
}

// Line D names a page that does not exist when the text is built. It is added later and must then
// be found.
TEST_F(ManualTextTest, ChangedAddedAndRemovedPagesAreReadAgainBeforeASearch) {
  dir_.Write("a.htm", "<p>ohm</p>");
  dir_.Write("b.htm", "<p>volt</p>");
  dir_.Write("c.htm", "<p>volt</p>");
  const std::vector<std::string> lines = {"a.htm#:#A", "b.htm#:#B", "c.htm#:#C", "d.htm#:#D"};
  std::unique_ptr<ManualText> text = ManualText::Build(lines);
  ASSERT_NE(text, nullptr);
  // Refresh returns how many pages it read again; straight after Build that is 0.
  EXPECT_EQ(text->Refresh(), 0);
  EXPECT_EQ(text->Find("ohm", false), (std::vector<SearchHit>{{"A", "a.htm"}}));

  // Same size, later time; another size; removed; added.
  dir_.Write("a.htm", "<p>amp</p>");
  // "<p>amp</p>" has the same 10 bytes as "<p>ohm</p>". Only the write time, moved an hour ahead,
  // shows the change.
  std::filesystem::last_write_time(std::filesystem::path(dir_.Folder()) / "a.htm",
                                   std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  dir_.Write("b.htm", "<p>ohm, ohm</p>");
  std::filesystem::remove(std::filesystem::path(dir_.Folder()) / "c.htm");
  dir_.Write("d.htm", "<p>volt and ohm</p>");
  // 4 pages changed: a by its time, b by its size, c removed and d appeared.
  EXPECT_EQ(text->Refresh(), 4);
  EXPECT_EQ(text->Find("ohm", false), (std::vector<SearchHit>{{"D", "d.htm"}, {"B", "b.htm"}}));
  EXPECT_EQ(text->Find("volt", false), (std::vector<SearchHit>{{"D", "d.htm"}}));
  EXPECT_EQ(text->Find("amp", false), (std::vector<SearchHit>{{"A", "a.htm"}}));
  // A second Refresh finds nothing left to read, because the first one took in every change.
  EXPECT_EQ(text->Refresh(), 0);
  // Neither Refresh nor a Find with messages off records anything.
  EXPECT_TRUE(messages_.Messages().empty());
  // The missing page is still reported as the scan reports it.
  EXPECT_EQ(text->Find("ohm"), (std::vector<SearchHit>{{"D", "d.htm"}, {"B", "b.htm"}}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{Cp("Не найден файл ") + "\r\nc.htm"});
}

// 100 lines name only 10 files: line i names p(i % 10).htm.
TEST_F(ManualTextTest, KeepsEachFileOnceAndAStoppedBuildGivesNothing) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i)
    dir_.Write("p" + std::to_string(i) + ".htm", "<p>text " + std::to_string(i) + "</p>");
  for (int i = 0; i < 100; ++i) {
    lines.push_back("p" + std::to_string(i % 10) + ".htm#:#T" + std::to_string(i));
  }
  std::unique_ptr<ManualText> text = ManualText::Build(lines);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->LineCount(), 100);
  EXPECT_EQ(text->PageCount(), 10);
  EXPECT_EQ(text->Find("TEXT 9", false).size(), 10u);  // every line of p9.htm, the page read once
  // The stop is requested before the call, so Build must give nullptr rather than a partial text.
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(ManualText::Build(lines, stop.get_token()), nullptr);
}

// One context case: page and marked are UTF-8 and are converted with Cp for the call. words is how
// many words to show on each side.
struct ContextCase {
  const char* what;
  const char* page;  // UTF-8
  const char* text;
  const char* marked;  // UTF-8; nullptr: no context
  int words;
};

// The first case shows the rule. With words = 2, "один два три Резистор R1 четыре пять шесть"
// becomes "…два три [Резистор] R1 четыре…": two words each side, "…" where words were cut, and the
// page's own case kept in the mark. Runs in separate paragraphs are joined by a blank, but a match
// never crosses a tag.
TEST(HitContextTest, WordsAroundTheFirstOccurrenceWithTheTextMarked) {
  const ContextCase cases[] = {
      {"words each side, cut marks", "<p>один два три Резистор R1 четыре пять шесть</p>", "резистор",
       "…два три [Резистор] R1 четыре…", 2},
      {"the whole run", "<p>снять Болт</p>", "болт", "снять [Болт]", 6},
      {"runs joined by a blank", "<p>блок</p><p>питания <b>схемы</b></p>", "питания", "блок [питания] схемы",
       6},
      {"references decoded, blanks folded", "<p>R1 &lt; 10 &#238;&#xEC;   &amp; R2</p>", "10 ом",
       "R1 < [10 ом] & R2", 6},
      {"the first occurrence", "<p>ток один</p><p>Ток два</p>", "ТОК", "[ток] один…", 1},
      {"inside a word", "<p>конденсатор</p>", "ДЕНС", "кон[денс]атор", 6},
      {"a line break inside the found text shows as a blank", "<p>блок\r\nпитания</p>", "БЛОКПИТАНИЯ",
       "[блок питания]", 6},
      {"line breaks around it show as blanks and part words", "<p>один\nдва\r\nтри болт\rчетыре\r\n«пять»</p>",
       "болт", "…два три [болт] четыре «пять»", 2},
      {"a break at either edge of the found text stays outside it", "<p>снять\r\nболт\r\nM6</p>", "болт",
       "снять [болт] M6", 6},
      {"a break beside a blank adds none", "<p>снять \r\nболт\r\n M6</p>", "болт", "снять [болт] M6", 6},
      {"split by a tag", "<p>блок <b>питания</b></p>", "блок питания", nullptr, 6},
      {"not on the page", "<p>ток</p>", "вольт", nullptr, 6},
      {"only in a tag", "<p title=\"ток\">x</p>", "ток", nullptr, 6},
  };
  for (const ContextCase& c : cases) {
    const std::optional<HitContext> context = FindHitContext(Cp(c.page), Cp(c.text), c.words);
    if (c.marked == nullptr) {
      EXPECT_FALSE(context.has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(context.has_value()) << c.what;
    // MarkedContext brackets the found text. The result is turned back to UTF-8 to compare with
    // the table.
    EXPECT_EQ(Cp1251ToUtf8(MarkedContext(*context)), c.marked) << c.what;
  }
}

// ContextRichText puts the found text in <b>. It writes &lt;, &amp;, &quot; and &gt; again as
// references, leaves unknown names such as &rsquo; as they are, and turns the "&" of a malformed
// reference ("&#xZZ;", "&q") into &amp;.
TEST(HitContextTest, RichTextEscapesMarkupButLeavesReferencesTheEntityTableDoesNotKnow) {
  struct Case {
    const char* page;  // UTF-8
    const char* text;
    const char* rich;  // UTF-8
  };
  const Case cases[] = {
      {"<p>don&rsquo;t &hellip; stop</p>", "stop", "don&rsquo;t &hellip; <b>stop</b>"},
      {"<p>R1 &lt; 10 &amp; &amp;x R2 &#xZZ; &q</p>", "10",
       "R1 &lt; <b>10</b> &amp; &amp;x R2 &amp;#xZZ; &amp;q"},
      {"<p>a &quot;b&quot; &gt;</p>", "b", "a &quot;<b>b</b>&quot; &gt;"},
  };
  for (const Case& c : cases) {
    // No word count is given, so FindHitContext uses its default.
    const std::optional<HitContext> context = FindHitContext(Cp(c.page), Cp(c.text));
    ASSERT_TRUE(context.has_value()) << c.page;
    EXPECT_EQ(Cp1251ToUtf8(ContextRichText(*context)), c.rich) << c.page;
  }
}

}  // namespace
}  // namespace folio
