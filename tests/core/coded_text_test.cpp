// The word-coded text of a manual: which pages hold a text must be what a
// plain search of the joined folded texts says, for words, pieces of words and
// texts with blanks, with one-, two- and three-byte codes, after a page is
// replaced, and with pages read by several threads.

#include "core/search/coded_text.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "core/search/manual_text.h"

namespace folio {
namespace {

// Pages of folded text coded with `threads` tokenizers taking pages in turn.
CodedText Code(const std::vector<std::string>& pages, std::size_t threads = 1) {
  std::vector<PageTokenizer> parts(threads);
  for (std::size_t k = 0; k < pages.size(); ++k) parts[k % threads].Add(k, pages[k]);
  return CodedText::Join(pages.size(), parts);
}

// What the plain search of the joined pages says.
std::vector<char> Expected(const std::vector<std::string>& pages, std::string_view lowered) {
  std::string joined;
  std::vector<std::size_t> starts;
  for (const std::string& page : pages) {
    starts.push_back(joined.size());
    joined += page;
  }
  starts.push_back(joined.size());
  return PagesHoldingText(joined, starts, lowered);
}

std::string Flags(const std::vector<char>& holds) {
  std::string flags;
  for (const char h : holds) flags += h != 0 ? '1' : '0';
  return flags;
}

struct HoldingCase {
  const char* what;
  const char* text;
  const char* holds;  // one flag per page of kPages
};

const std::vector<std::string> kPages = {
    "red bolt\ngreen nut\n", "bolt red\n", "", "a bolt and a nut\nred\n", "red bolt green nut\n",
};

TEST(CodedTextTest, WordsPiecesAndTextsWithBlanks) {
  const HoldingCase cases[] = {
      {"a whole word", "bolt", "11011"},
      {"inside a word", "ol", "11011"},
      {"a word on no page", "washer", "00000"},
      {"two words in one run", "red bolt", "10001"},
      {"words in two runs do not match", "nut red", "00000"},
      {"the end of a word and the start of the next", "ed bo", "10001"},
      {"three words, the middle whole", "bolt green nut", "00001"},
      {"a middle word that is only part of a token", "d bol", "10001"},
      {"a middle token that is no token", "red xx bolt", "00000"},
      {"a blank first", " nut", "10011"},
      {"a blank last", "bolt ", "01011"},
      {"a blank alone", " ", "11011"},
      {"two blanks (never in a folded text)", "  ", "00000"},
      {"a run end", "bolt\ngreen", "00000"},
      {"empty", "", "00000"},
  };
  for (const std::size_t threads : {1u, 2u, 3u}) {
    const CodedText coded = Code(kPages, threads);
    for (const HoldingCase& c : cases) {
      EXPECT_EQ(Flags(coded.PagesHolding(c.text)), c.holds) << c.what << ", threads " << threads;
      EXPECT_EQ(Flags(Expected(kPages, c.text)), c.holds) << c.what;
    }
  }
}

// Random pages over a vocabulary large enough for codes of three bytes; texts
// cut from the pages at random places, so they hold blanks and run ends.
TEST(CodedTextTest, AgreesWithThePlainSearchOnRandomPagesAndReplacedOnes) {
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  auto word = [&] {
    // Frequent short words and a long tail of rare ones.
    return pick(3) == 0 ? std::string(1, static_cast<char>('a' + pick(4)))
                        : "w" + std::to_string(pick(40000));
  };
  auto page = [&](std::size_t words) {
    std::string text;
    for (std::size_t n = 0; n < words; ++n) text += word() + (pick(5) == 0 ? "\n" : " ");
    return text + word() + "\n";
  };
  std::vector<std::string> pages;
  for (int k = 0; k < 60; ++k) pages.push_back(page(pick(3) == 0 ? 0 : pick(1500)));
  CodedText coded = Code(pages, 2);
  ASSERT_GT(coded.VocabularySize(), 16512u);  // ranks past the two-byte codes
  EXPECT_LT(coded.CodeBytes(), coded.PageCount() * 1500 * 3);

  auto check = [&](const char* when) {
    for (std::size_t k = 0; k < pages.size(); ++k) ASSERT_EQ(coded.PageText(k), pages[k]) << when << " " << k;
    for (int query = 0; query < 300; ++query) {
      const std::string& from = pages[pick(pages.size())];
      std::string text = from.empty() ? "a" : from.substr(pick(from.size()), 1 + pick(12));
      if (pick(4) == 0) text = word();
      ASSERT_EQ(Flags(coded.PagesHolding(text)), Flags(Expected(pages, text))) << when << " [" << text << "]";
    }
  };
  check("as built");
  // Pages replaced by new text, with tokens the vocabulary does not know yet.
  for (int n = 0; n < 10; ++n) {
    const std::size_t k = pick(pages.size());
    pages[k] = n % 3 == 0 ? std::string() : page(pick(200)) + "new" + std::to_string(n) + " z\n";
    coded.Replace(k, pages[k]);
  }
  check("after replacing pages");
}

}  // namespace
}  // namespace folio
